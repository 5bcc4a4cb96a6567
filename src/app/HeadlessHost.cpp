#include "app/HeadlessHost.hpp"

#include "platform/scene/Game.hpp"

namespace quimbly {

void HeadlessHost::run(uint64_t frames) {
    for (uint64_t i = 0; frames == 0 || i < frames; ++i) {
        game_.frame(kFrameTime);
        if (game_.quitRequested()) break;
    }
}

}  // namespace quimbly
