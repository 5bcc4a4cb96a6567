#pragma once
// Two run-wide switches, on the entity tagged "LevelManager" beside the
// spawner: whether blocks may turn, and whether the character may break them.
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

class ActiveMutators : public engine::Component {
public:
    bool blocksTilt = true;          // false: every new block's rotation is frozen, whatever the option says
    bool disableBlockBreak = false;  // the character cannot break blocks

    static void fields(engine::Fields<ActiveMutators>& f);

    // The block-tilt option of the settings screen: true when the stored "ABTest" is 1.
    // A new block turns only when both this and blocksTilt are true.
    bool BlocksTilt() const;
};
