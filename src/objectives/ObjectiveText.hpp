#pragma once
// The line that announces a completed quest: "Objective Complete! Coin
// award: 25" on the label of its entity for two seconds of game time. The
// quest that completes calls it (Objective) when the scene has one; a later
// announcement replaces an earlier one and gets its own two seconds.
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Sequence.hpp"

namespace engine {
class Label;
}

class ObjectiveText : public engine::Component {
public:
    static constexpr float kShowSeconds = 2.0f;

    engine::Ref<engine::Label> text;  // on the same entity

    static void fields(engine::Fields<ObjectiveText>&) {}
    void onCreate() override;

    void DisplayText(int award);

private:
    engine::Sequence waiter(int award);
    engine::SequenceId waiter_ = 0;
};
