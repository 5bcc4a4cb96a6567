#pragma once
// How far the tutorial has come in this session, watched frame by frame from
// an entity kept across scene loads: once the tutorial hands over to a run
// its scene is gone, and --stats still says which lesson was reached.
#include "platform/scene/Component.hpp"

namespace quimbly {

class TutorialProgress : public engine::Component {
public:
    // 0: no tutorial seen; 1..7 a lesson; 8 past the last one.
    int furthest = 0;

    void onTick(float dt) override;
};

}  // namespace quimbly
