#pragma once
// The figures that --stats prints at exit, one "name: value" a line.
#include <ostream>

namespace engine { class Game; }

namespace quimbly {

void printStats(std::ostream& out, engine::Game& game);

}  // namespace quimbly
