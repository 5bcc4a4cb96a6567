/*
 * Runs the continue screen from a death to either a revive or the end of the run. Pause freezes
 * time and fills the clock; each tick then works out the price, redraws the button and, while the
 * screen is open, counts down in unscaled time. A revive closes the screen, restores the time
 * scale and calls Restore on the character. The countdown, RestartGame and outside callers all end
 * the run through StopGame, which banks the coins and starts the sequence that loads the level.
 * Once ending_ is set it is not cleared here, and it blocks both a second ending and a reopening.
 */
#include "ui/Korvo_UI_Purgatory.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "core/GameManager.hpp"
#include "core/ProfileKeys.hpp"
#include "core/ProfileRows.hpp"
#include "core/SaturatingInt.hpp"
#include "pickups/PlayTally.hpp"
#include "platform/render/Animator.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UiImage.hpp"
#include "player/PlayerController.hpp"
#include "ui/Korvo_UI_InGame_Coin_Counter.hpp"
#include "ui/Korvo_UI_Manager.hpp"
#include "ui/PauseMusic.hpp"
#include "world/CubesFalling.hpp"

namespace Korvo::UI {

namespace {

using DisplayType = Korvo_UI_InGame_Coin_Counter::DisplayType;

engine::Animator* animatorOf(const engine::Ref<engine::Entity>& e) {
    return e ? e->get<engine::Animator>() : nullptr;
}

}  // namespace

void Korvo_UI_Purgatory::fields(engine::Fields<Korvo_UI_Purgatory>& f) {
    f.field("gameIsPaused", &Korvo_UI_Purgatory::gameIsPaused);
    f.field("respawnCosts", &Korvo_UI_Purgatory::respawnCosts);
    f.field("respawnTime", &Korvo_UI_Purgatory::respawnTime);
    f.field("player", &Korvo_UI_Purgatory::player);
    f.field("Death_Circle", &Korvo_UI_Purgatory::Death_Circle);
    f.field("costText", &Korvo_UI_Purgatory::costText);
    f.field("continueButton", &Korvo_UI_Purgatory::continueButton);
    f.field("continueGrey", &Korvo_UI_Purgatory::continueGrey);
    f.field("continueClickable", &Korvo_UI_Purgatory::continueClickable);
    f.field("continueSheen", &Korvo_UI_Purgatory::continueSheen);
    f.field("countdownTimer", &Korvo_UI_Purgatory::countdownTimer);
    f.field("CoinCounter", &Korvo_UI_Purgatory::CoinCounter);
    f.field("coinsShortText", &Korvo_UI_Purgatory::coinsShortText);
    f.op("Pause", &Korvo_UI_Purgatory::Pause);
    f.op("RespawnByCoin", &Korvo_UI_Purgatory::RespawnByCoin);
    f.op("RespawnByAd", &Korvo_UI_Purgatory::RespawnByAd);
    f.op("RestartGame", &Korvo_UI_Purgatory::RestartGame);
    f.op("LooneyToon", &Korvo_UI_Purgatory::LooneyToon);
}

// Prefers the assigned character and falls back to the tagged one. Null when there is no character
// or it carries no controller, so callers have to check.
PlayerController* Korvo_UI_Purgatory::controller() const {
    engine::Entity* character = player ? player.get() : scene().findWithTag("Player");
    return character ? character->get<PlayerController>() : nullptr;
}

namespace {

// The wallet as stored; a negative one, which the game never writes, counts as empty.
int storedCoins(const engine::PreferencesStore& store) { return storedInt(store, ProfileKeys::Coins, 0); }

}  // namespace

Korvo_UI_InGame_Coin_Counter* Korvo_UI_Purgatory::coinCounter() const {
    return CoinCounter ? CoinCounter->get<Korvo_UI_InGame_Coin_Counter>() : nullptr;
}

// What a coin revive can draw on: 70 stored and 40 from the run make 110. The sum saturates, so a
// huge wallet cannot wrap round to a negative amount.
int Korvo_UI_Purgatory::affordable() const {
    return saturatingAdd(storedCoins(scene().store()), GameManager::coins);
}

// ---- opening and the countdown ------------------------------------------------------------

void Korvo_UI_Purgatory::Pause() {
    if (ending_) return;  // the level is about to load; freezing now would stop that load
    gameIsPaused = true;
    scene().time().timeScale = 0;
    // The clock is refilled on each opening; a leftover value of zero or less would end the run on
    // the next tick.
    respawnTimeClock = respawnTime;
    if (auto* counter = coinCounter()) counter->displayType = DisplayType::coinPlus;
    setMusicPaused(scene(), true);
}

void Korvo_UI_Purgatory::onTick(float) {
    // The price comes first because the label and the button below both read respawnCost.
    updatePrice();
    UpdateCost();
    UpdateGraphic();
    engine::Animator* own = entity().get<engine::Animator>();
    if (own) own->setBool("paused", gameIsPaused);
    if (gameIsPaused) countDown();
}

// The price of the next revive follows the deaths of the run; past the end
// of the list the last price holds.
void Korvo_UI_Purgatory::updatePrice() {
    const PlayerController* character = controller();
    if (!character) return;
    // An empty list has to leave here: last would be -1, and the clamp below would get an upper
    // bound under its lower one.
    if (respawnCosts.empty()) {
        respawnCost = character->ReviveCost;
        return;
    }
    const int last = static_cast<int>(respawnCosts.size()) - 1;
    // With the default prices, 0 deaths give 50, 2 give 150, and 3 or more stay at 200.
    respawnCost = respawnCosts[static_cast<size_t>(std::clamp(character->deaths, 0, last))];
}

void Korvo_UI_Purgatory::countDown() {
    // The screen holds the time scale at 0, so scaled time would never move this clock.
    respawnTimeClock -= scene().time().unscaledDeltaTime;
    if (respawnTimeClock <= 0) {
        StopGame("MainLevel");
        return;
    }
    // With 3 seconds set and 1.5 left, the fill is 0.5. The test on respawnTime keeps a zero
    // duration out of the division.
    if (engine::UiImage* fill = countdownTimer.get())
        fill->fillAmount = respawnTime > 0 ? std::clamp(respawnTimeClock / respawnTime, 0.0f, 1.0f) : 0.0f;
}

void Korvo_UI_Purgatory::UpdateCost() {
    engine::Label* label = costText ? costText->get<engine::Label>() : nullptr;
    if (label) label->text = "<sprite=0>" + std::to_string(respawnCost);
}

void Korvo_UI_Purgatory::UpdateGraphic() {
    engine::UiImage* image = continueButton ? continueButton->get<engine::UiImage>() : nullptr;
    const int have = affordable();
    // Having exactly the price counts as enough, here and in RespawnByCoin.
    if (image) image->sprite = have < respawnCost ? continueGrey : continueClickable;
    // A shine on the stripes would read as a grey bar across a button that cannot be pressed.
    if (engine::Entity* sheen = continueSheen.get(); sheen && sheen->activeSelf() != (have >= respawnCost))
        sheen->setActive(have >= respawnCost);
    // The striped button alone does not say why it cannot be pressed.
    if (engine::Entity* note = coinsShortText.get()) {
        note->setActive(have < respawnCost);
        if (auto* label = note->get<engine::Label>(); label && have < respawnCost) {
            // At a price of 100, having 30 reads "Need 70 more coins", having 99 reads "Need 1
            // more coin", and having none reads "Need 100 coins". A negative amount counts as
            // none, so the number shown does not exceed the price.
            const int missing = respawnCost - std::max(have, 0);
            std::string text = "Need " + std::to_string(missing) + (have > 0 ? " more" : "") +
                               (missing == 1 ? " coin" : " coins");
            // This runs every tick, so the label is written just when its words change.
            if (label->text != text) label->text = std::move(text);
        }
    }
}

// ---- revives ---------------------------------------------------------------------------------

void Korvo_UI_Purgatory::RespawnByCoin() {
    // The open flag is tested as well as the price, and cleared at once, so a second press after
    // the revive is not charged again.
    if (affordable() < respawnCost || !gameIsPaused) return;
    gameIsPaused = false;
    if (PlayTally* tally = PlayTally::of(scene())) tally->coinsPaid += respawnCost;
    // The run's coins pay first; the stored wallet pays the rest.
    if (GameManager::coins < respawnCost) {
        engine::PreferencesStore& store = scene().store();
        // At a price of 100 with 30 run coins and 200 stored, the wallet becomes 130 and the run's
        // coins 0. With 120 run coins the other branch leaves 20 and does not touch the wallet.
        store.setInt(ProfileKeys::Coins, saturatingSub(saturatingAdd(storedCoins(store), GameManager::coins), respawnCost));
        GameManager::coins = 0;
    } else {
        GameManager::coins -= respawnCost;
    }
    scene().time().timeScale = 1;
    startSequence(CoinTextWait());
    if (PlayerController* character = controller()) character->Restore();
    LooneyToon();
    setMusicPaused(scene(), false);
}

void Korvo_UI_Purgatory::RespawnByAd() {
    scene().time().timeScale = 1;
    gameIsPaused = false;
    if (PlayerController* character = controller()) character->Restore();
    LooneyToon();
    setMusicPaused(scene(), false);
}

// Clears both death triggers before setting the life one, so that a death still pending does not
// compete with the revive on the overlay.
void Korvo_UI_Purgatory::LooneyToon() {
    engine::Animator* overlay = animatorOf(Death_Circle);
    if (!overlay) return;
    overlay->resetTrigger("Death");
    overlay->resetTrigger("Death Final");
    overlay->setTrigger("Life");
}

// Leaves the counter in its coinPlus display for half a second after a paid revive, then switches
// it to coinLevel.
engine::Sequence Korvo_UI_Purgatory::CoinTextWait() {
    co_await engine::WaitSeconds{0.5f};
    if (auto* counter = coinCounter()) counter->displayType = DisplayType::coinLevel;
}

// ---- the end of a run -----------------------------------------------------------------------

void Korvo_UI_Purgatory::RestartGame() {
    // Checked before the flag is set, so a restart pressed while a quit is under way does not
    // change how the next game starts.
    if (ending_) return;
    GameManager::startNextGameInstantly = true;
    StopGame("MainLevel");
}

void Korvo_UI_Purgatory::StopGame(const std::string& sceneToLoad) {
    // A second request (the countdown running out beside a quit) would bank the coins twice.
    if (ending_) return;
    ending_ = true;
    if (auto* counter = coinCounter()) counter->displayType = DisplayType::coinTotal;
    // Closing the screen also stops the countdown, since onTick runs it just while this flag is
    // set.
    gameIsPaused = false;
    engine::PreferencesStore& store = scene().store();
    store.setInt(ProfileKeys::Coins, saturatingAdd(storedCoins(store), GameManager::coins));
    if (engine::Animator* overlay = animatorOf(Death_Circle)) {
        overlay->resetTrigger("Death");
        overlay->resetTrigger("Life");
        overlay->setTrigger("Death Final");
    }
    // Slow, but not zero: Death_Wait needs time to keep moving to reach its load.
    scene().time().timeScale = 0.1f;
    setMusicPaused(scene(), false);
    engine::Entity* levelManager = scene().findWithTag("LevelManager");
    const CubesFalling* spawner = levelManager ? levelManager->get<CubesFalling>() : nullptr;
    // The switch sound needs a spawner to tell the level; without one, or in the mineshaft, the
    // run ends without it.
    if (spawner && spawner->currentLevel != CubesFalling::LevelType::mineshaft)
        Korvo_UI_Manager::EventSound(scene(), "event:/Music/Level_Switch_Factory");
    startSequence(Death_Wait(sceneToLoad));
}

// The name is taken by value because the sequence goes on after StopGame has returned, when the
// caller's string may already be gone.
engine::Sequence Korvo_UI_Purgatory::Death_Wait(std::string sceneToLoad) {
    // The wait follows the game's slowed time, so 0.05 seconds at a scale of 0.1 last about half a
    // second for the player.
    co_await engine::WaitSeconds{0.05f};
    scene().time().timeScale = 1;
    scene().loadScene(sceneToLoad == "Tutorial" ? "Tutorial" : "MainLevel");
}

}  // namespace Korvo::UI
