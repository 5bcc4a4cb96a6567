/*
 * Keeps the highest lesson seen on any tick; a stage outside 1 to 7 counts as 8.
 */
#include "app/TutorialProgress.hpp"

#include <algorithm>

#include "platform/scene/Scene.hpp"
#include "tutorial/Tutorial.hpp"

namespace quimbly {

void TutorialProgress::onTick(float) {
    const Tutorial* lessons = scene().findObjectOfType<Tutorial>();
    if (!lessons) return;
    const int stage = lessons->currentStage;
    furthest = std::max(furthest, stage >= 1 && stage <= 7 ? stage : 8);
}

}  // namespace quimbly
