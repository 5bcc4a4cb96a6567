#include "bot/ClimbingBot.hpp"

#include "core/GameManager.hpp"
#include "core/ProfileKeys.hpp"
#include "pickups/InventorySlot.hpp"
#include "pickups/Pickup.hpp"
#include "platform/input/InputState.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "platform/ui/UiElement.hpp"
#include "platform/ui/UiRaycast.hpp"
#include "platform/ui/UiTree.hpp"
#include "player/PlayerController.hpp"
#include "ui/Korvo_UI_Purgatory.hpp"
#include "ui/StartGameButton.hpp"
#include "ui/TitlePlay.hpp"

namespace quimbly {

namespace {

constexpr int kFinger = 9;             // the bot's own finger for taps
constexpr float kRetapSeconds = 0.4f;  // real seconds between two taps on the revive

}  // namespace

ClimbingBot::ClimbingBot(engine::Game& game, engine::InputSource* inner) : game_(game), inner_(inner) {}

void ClimbingBot::poll(uint64_t frame, engine::InputState& input) {
    if (inner_) inner_->poll(frame, input);
    if (tendContinueScreen(input) || tendMenus(input)) {
        write({}, nullptr, input);
        return;
    }
    engine::Entity* character = game_.scene().findWithTag("Player");
    const PlayerController* controller = character ? character->get<PlayerController>() : nullptr;
    if (!controller || !character->activeInHierarchy() || controller->playerIsDead) {
        planner_.forgetSpot();
        write({}, controller, input);
        return;
    }
    if (const std::optional<BotIntent> lesson = coach_.decide(*character, *controller, game_.time().time)) {
        write(*lesson, controller, input);
        return;
    }
    tendInventory(*character, *controller, input);
    write(planner_.decide(*character, *controller, game_.time().time), controller, input);
}

// ---- the continue screen ----------------------------------------------------------------------

bool ClimbingBot::tendContinueScreen(engine::InputState& input) {
    if (fingerDown_) {  // a tap is a press in one frame and a release in the next
        input.touchEnd(kFinger, tapPoint_);
        fingerDown_ = false;
        return true;
    }
    engine::Entity* holder = game_.scene().findWithTag("Purgatory");
    const auto* screen = holder ? holder->get<Korvo::UI::Korvo_UI_Purgatory>() : nullptr;
    if (!screen || !screen->gameIsPaused) return false;

    const int wallet = game_.store().getInt(Korvo::ProfileKeys::Coins, 0) + Korvo::GameManager::coins;
    const auto now = static_cast<float>(game_.time().unscaledTime);
    if (wallet < screen->respawnCost || !screen->continueButton || now - lastTap_ < kRetapSeconds) return true;
    const engine::Vec2 screenSize{static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight())};
    const auto box = engine::screenBoxOf(*screen->continueButton, screenSize);
    if (!box) return true;
    tapPoint_ = box->rect.center();
    // Only once the button is up and on top does a tap reach it.
    const engine::UiElement* receiver = engine::receiverAt(game_.scene(), tapPoint_, screenSize);
    const engine::Entity& button = *screen->continueButton;
    if (!receiver || !(&receiver->entity() == &button || button.isDescendantOf(receiver->entity()))) return true;
    input.touchBegin(kFinger, tapPoint_);
    fingerDown_ = true;
    lastTap_ = now;
    ++reviveTaps_;
    return true;
}

// ---- the title and the main level's menu ------------------------------------------------------

// The title's play button, then the main level's start button, each tapped
// once it is up and on top, as a finger would.
bool ClimbingBot::tendMenus(engine::InputState& input) {
    const engine::Entity* button = nullptr;
    if (const auto* start = game_.scene().findObjectOfType<Korvo::UI::StartGameButton>(); start && !start->started())
        button = &start->entity();
    else if (const auto* play = game_.scene().findObjectOfType<Korvo::UI::TitlePlay>())
        button = &play->entity();
    if (!button) return false;
    const auto now = static_cast<float>(game_.time().unscaledTime);
    if (now - lastTap_ < kRetapSeconds) return true;
    const engine::Vec2 screenSize{static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight())};
    const auto box = engine::screenBoxOf(*button, screenSize);
    if (!box) return true;
    const engine::Vec2 point = box->rect.center();
    const engine::UiElement* receiver = engine::receiverAt(game_.scene(), point, screenSize);
    if (!receiver || !(&receiver->entity() == button || button->isDescendantOf(receiver->entity()))) return true;
    tapPoint_ = point;
    input.touchBegin(kFinger, tapPoint_);
    fingerDown_ = true;
    lastTap_ = now;
    return true;
}

// ---- the inventory ---------------------------------------------------------------------------------

// With the lava about to reach the feet, a stored jetpack flies out of it,
// or else a stored shield bounces off it: a tap on that slot, as a thumb would.
void ClimbingBot::tendInventory(const engine::Entity& character, const PlayerController& controller,
                                engine::InputState& input) {
    constexpr float kLavaClose = 1.2f;
    const auto now = static_cast<float>(game_.time().unscaledTime);
    if (fingerDown_ || now - lastTap_ < kRetapSeconds) return;
    const engine::Entity* lava = game_.scene().findWithTag("lava");
    if (!lava || lava->position().y < character.position().y - kLavaClose) return;
    const bool flying = controller.movementType == PlayerController::MovementType::jetpack;
    const InventorySlot* pick = nullptr;
    for (const InventorySlot* slot : game_.scene().findObjectsOfType<InventorySlot>()) {
        PickupType kind{};
        int uses = 0;
        if (!slot->storedKind(kind) || !slot->copiedUses(uses) || uses <= 0) continue;
        if (kind == PickupType::jetpack && !flying) pick = slot;
        if (kind == PickupType::shield && !controller.shielded && !pick) pick = slot;
    }
    if (!pick) return;
    const engine::Vec2 screenSize{static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight())};
    const auto box = engine::screenBoxOf(pick->entity(), screenSize);
    if (!box) return;
    tapPoint_ = box->rect.center();
    input.touchBegin(kFinger, tapPoint_);
    fingerDown_ = true;
    lastTap_ = now;
    ++itemTaps_;
}

// ---- writing the input ---------------------------------------------------------------------------

// The axis every frame (a window's source sets it too); buttons only when they change.
void ClimbingBot::write(const BotIntent& want, const PlayerController* controller, engine::InputState& input) {
    input.setAxis("Horizontal", want.axis);
    bool jump = false;
    if (want.holdJump) {
        jump = true;
    } else if (want.jump) {
        // A tap needs a release between two presses, and a press within the
        // jump's cooldown would be lost.
        const bool ready = !controller || controller->jumpCooldownClock <= 0;
        jump = !jumpHeld_ && ready;
    }
    if (jump != jumpHeld_) jump ? input.pressButton("Jump") : input.releaseButton("Jump");
    jumpHeld_ = jump;
    if (want.korvo != korvoHeld_) want.korvo ? input.pressButton("KorvoDown") : input.releaseButton("KorvoDown");
    korvoHeld_ = want.korvo;
}

}  // namespace quimbly
