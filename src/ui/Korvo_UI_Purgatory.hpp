#pragma once
// The continue screen. The character's death opens it and freezes the game;
// a countdown in real seconds runs while it is open. The player revives for
// coins (the price rises with each death of the run) or through the video
// button; when the countdown runs out the run is given up.
//
// It also owns the one way a run ends, for the countdown, the pause menu's
// quit and restart and the settings' tutorial button: the run's coins are
// banked, the game runs on in slow motion for a moment and the level loads
// again.
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Sequence.hpp"

class PlayerController;

namespace engine {
class Entity;
class UiImage;
}  // namespace engine

namespace Korvo::UI {

class Korvo_UI_InGame_Coin_Counter;

class Korvo_UI_Purgatory : public engine::Component {
public:
    // Closed until a death opens it: open with an empty clock, the screen
    // would give the run up in its first frame.
    bool gameIsPaused = false;
    std::vector<int> respawnCosts{50, 100, 150, 200};  // price by death of the run
    int respawnCost = 0;
    float respawnTime = 3;       // real seconds of the countdown
    float respawnTimeClock = 0;  // real seconds left
    engine::Ref<engine::Entity> player;        // the character; the tagged "Player" when not set
    engine::Ref<engine::Entity> Death_Circle;  // the death-and-life overlay
    engine::Ref<engine::Entity> costText;      // carries the price label
    engine::Ref<engine::Entity> continueButton;  // carries the coin revive's image
    std::string continueGrey;       // the image when the price cannot be paid
    std::string continueClickable;  // the image when it can
    engine::Ref<engine::Entity> continueSheen;  // the button's shine: shown only while it can be paid
    engine::Ref<engine::UiImage> countdownTimer;  // its fill shows the time left
    engine::Ref<engine::Entity> CoinCounter;      // carries the run's coin label
    // Shown, with its label saying how many coins are missing, while the
    // price cannot be paid (optional).
    engine::Ref<engine::Entity> coinsShortText;

    static void fields(engine::Fields<Korvo_UI_Purgatory>& f);

    // Opens the screen; the character's death sequence calls it.
    void Pause();
    void RespawnByCoin();
    void RespawnByAd();
    void RestartGame();
    // Ends the run and loads `sceneToLoad`: "Tutorial", or else "MainLevel".
    void StopGame(const std::string& sceneToLoad);
    void UpdateCost();
    void UpdateGraphic();
    void LooneyToon();
    engine::Sequence Death_Wait(std::string sceneToLoad);
    engine::Sequence CoinTextWait();

    void onTick(float dt) override;
    // The run is being ended: the level loads in a moment.
    bool ending() const { return ending_; }

private:
    PlayerController* controller() const;
    Korvo_UI_InGame_Coin_Counter* coinCounter() const;
    int affordable() const;  // stored coins + the run's coins
    void updatePrice();
    void countDown();

    // The run is being ended: its coins are banked once, and nothing reopens
    // the screen before the level loads.
    bool ending_ = false;
};

}  // namespace Korvo::UI
