#pragma once
// The new-quest button: two easy quests on the board, at most once a day.
//
// A press adds a coin quest and a height quest (goal 10, award 5 each) to
// the board whatever its size, and remembers when, in the profile under
// "LastObjectiveClick" (100-nanosecond ticks of the local clock since the
// start of year 1, as decimal text). The button then waits until more than
// 24 hours have passed since that press, across restarts of the game; a
// local clock set back before the press ends the wait at once. Whether the
// button can be pressed when the menu opens is scene data.
//
// The label of ButtonText, when given, says "NEW QUESTS" while the button
// can be pressed and how long the wait still lasts while it cannot.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Button;
class Entity;
}
namespace Korvo {
class GameManager;
}
class CoinCollection;
class HeightObjective;

class ObjectiveButton : public engine::Component {
public:
    // The wait between two draws, in milliseconds: 24 hours.
    static constexpr std::uint64_t kWaitMilliseconds = 86'400'000;
    static inline const std::string AvailableText = "NEW QUESTS";

    engine::Ref<engine::Button> ObjButton;  // on the same entity
    std::uint64_t lastObjectiveClick = 0;   // local ticks of the last draw
    engine::Ref<CoinCollection> coinScript;
    engine::Ref<HeightObjective> heightScript;
    engine::Ref<engine::Entity> ManagerObject;  // tagged "GameManager"
    engine::Ref<Korvo::GameManager> gameManager;
    engine::Ref<engine::Entity> ButtonText;  // a label for the wait (optional)

    static void fields(engine::Fields<ObjectiveButton>& f);
    void onStart() override;
    void onTick(float dt) override;

    void NewQuestClick();

    // A stored press time: an unsigned decimal number, or none for anything else.
    static std::optional<std::uint64_t> parseTicks(std::string_view text);
    // Whole seconds of the wait left after `elapsedMilliseconds`, rounded up;
    // 0 once the wait is over.
    static std::uint64_t secondsLeft(std::uint64_t elapsedMilliseconds);
    // "New quests in 23:59:12".
    static std::string waitText(std::uint64_t secondsLeft);

private:
    void findManager();
    void showText(const std::string& text);
};
