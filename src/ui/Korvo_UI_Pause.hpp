#pragma once
// The pause menu of a run: pause and unpause, the settings panel, resume,
// restart, quit, and the two revives it offers. Its operations are bound to
// the menu's buttons in scene data. Quitting and restarting end the run
// through the continue screen's one end-of-run path.
//
// On a keyboard Escape and P (`pauseKeys`) pause and resume a run that is
// going; Escape on the settings panel goes back to the pause menu. They do
// nothing in the menu before a run, after a death or while a run is ending.
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

class PlayerController;

namespace engine {
class Animator;
class Entity;
}  // namespace engine

namespace Korvo::UI {

class Korvo_UI_Purgatory;

class Korvo_UI_Pause : public engine::Component {
public:
    bool gameIsPaused = false;
    bool settings_active = false;              // mirrored into the game manager's
    engine::Ref<engine::Entity> player;        // the character; the tagged "Player" when not set
    engine::Ref<engine::Entity> SignSettings;  // the "SettingSign", looked up on each use
    engine::Ref<engine::Animator> SetAnimator;  // its animator
    std::vector<std::string> pauseKeys{"escape", "p"};

    static void fields(engine::Fields<Korvo_UI_Pause>& f);

    void Pause();
    void Resume();
    void Settings();
    void Quit();
    void Restart();
    void adRestore();
    // A revive paid from the coin wallet at the character's revive price.
    void CoinRestore();

    void onTick(float dt) override;

private:
    bool runIsGoing() const;
    void findSettingsSign();
    PlayerController* controller() const;
    Korvo_UI_Purgatory* purgatory() const;
};

}  // namespace Korvo::UI
