#include "app/Stats.hpp"

#include "platform/scene/Game.hpp"

namespace quimbly {

void printStats(std::ostream& out, engine::Game& game) {
    const engine::GameStats& s = game.stats();
    out << "frames: " << s.frames << "\n"
        << "physics steps: " << s.physicsSteps << "\n"
        << "scene: " << game.scene().activeSceneName() << "\n"
        << "live entities: " << game.scene().liveEntityCount() << "\n"
        << "max live entities: " << s.maxLiveEntities << "\n"
        << "game time: " << game.time().time << "\n";
}

}  // namespace quimbly
