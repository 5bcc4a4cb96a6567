/*
 * Each press puts a coin quest and a height quest on the board, then locks the button until the
 * wait has run out. The press time is kept in memory and in the profile; onStart reads it back and
 * each tick compares it with the clock. The button's interactable flag alone tells waiting from
 * available, so the stored time matters only while that flag is off. The manager and its quest
 * factories are looked up by the first tick or press that finds them unset.
 */
#include "objectives/ObjectiveButton.hpp"

#include <charconv>
#include <vector>

#include "core/GameManager.hpp"
#include "core/ProfileKeys.hpp"
#include "objectives/CoinCollection.hpp"
#include "objectives/HeightObjective.hpp"
#include "objectives/Objective.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Clock.hpp"
#include "platform/services/Log.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"

namespace {

constexpr std::uint64_t kTicksPerMillisecond = 10'000;

std::string twoDigits(std::uint64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

void ObjectiveButton::fields(engine::Fields<ObjectiveButton>& f) {
    f.field("ManagerObject", &ObjectiveButton::ManagerObject);
    f.field("ButtonText", &ObjectiveButton::ButtonText);
    f.op("NewQuestClick", &ObjectiveButton::NewQuestClick);
}

std::optional<std::uint64_t> ObjectiveButton::parseTicks(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use, so "12x" would give 12 if stop were
    // not compared with the end. A number too large for 64 bits is refused through the error code.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::uint64_t ObjectiveButton::secondsLeft(std::uint64_t elapsedMilliseconds) {
    if (elapsedMilliseconds >= kWaitMilliseconds) return 0;
    // Adding 999 rounds up: with 500 ms left, 1499 / 1000 shows 1 second. The check above keeps
    // the unsigned subtraction from wrapping.
    return (kWaitMilliseconds - elapsedMilliseconds + 999) / 1000;
}

std::string ObjectiveButton::waitText(std::uint64_t secondsLeft) {
    // 86352 seconds give 23 hours, 1439 % 60 = 59 minutes and 12 seconds.
    return "New quests in " + twoDigits(secondsLeft / 3600) + ":" + twoDigits(secondsLeft / 60 % 60) + ":" +
           twoDigits(secondsLeft % 60);
}

void ObjectiveButton::onStart() {
    ObjButton = entity().get<engine::Button>();
    // Text that does not parse counts as a press at tick 0, so long ago that a locked button opens
    // on its first tick.
    lastObjectiveClick =
        parseTicks(scene().store().getString(Korvo::ProfileKeys::LastObjectiveClick)).value_or(0);
}

void ObjectiveButton::findManager() {
    ManagerObject = scene().findWithTag("GameManager");
    gameManager = ManagerObject ? ManagerObject->get<Korvo::GameManager>() : nullptr;
    coinScript = ManagerObject ? ManagerObject->get<CoinCollection>() : nullptr;
    heightScript = ManagerObject ? ManagerObject->get<HeightObjective>() : nullptr;
}

void ObjectiveButton::showText(const std::string& text) {
    if (!ButtonText) return;
    auto* label = ButtonText->get<engine::Label>();
    if (label && label->text != text) label->text = text;
}

// The difference is taken in unsigned ticks: a clock set back before the
// press wraps it round to a very long time, which ends the wait.
void ObjectiveButton::onTick(float) {
    if (!ManagerObject) findManager();
    if (!ObjButton) return;
    if (!ObjButton->interactable) {
        const std::uint64_t elapsed = (engine::Clock::localTicks() - lastObjectiveClick) / kTicksPerMillisecond;
        // At exactly 24 hours the wait still holds and shows 00:00:00; one millisecond more ends
        // it.
        if (elapsed <= kWaitMilliseconds) {
            showText(waitText(secondsLeft(elapsed)));
            return;
        }
        ObjButton->interactable = true;
    }
    showText(AvailableText);
}

void ObjectiveButton::NewQuestClick() {
    if (!ManagerObject) findManager();
    if (coinScript) coinScript->CreateCoinObjective(10, 5);
    if (heightScript) heightScript->CreateHeightObjective(10, 5);

    std::string list;
    if (ManagerObject)
        for (const Objective* quest : Objective::board(*ManagerObject))
            list += (list.empty() ? "" : ", ") + quest->ObjectiveName + " (" + std::to_string(quest->CurrentAmount) +
                    "/" + std::to_string(quest->ObjectiveAmount) + ")";
    engine::log::info("New quests drawn; the board: {}", list.empty() ? "empty" : list);

    lastObjectiveClick = engine::Clock::localTicks();
    scene().store().setString(Korvo::ProfileKeys::LastObjectiveClick, std::to_string(lastObjectiveClick));
    // Locking the button is what starts the wait: the next tick sees the flag and shows the
    // countdown.
    if (ObjButton) ObjButton->interactable = false;
}
