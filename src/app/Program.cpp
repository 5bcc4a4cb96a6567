#include "app/Program.hpp"

namespace quimbly {

int runProgram(int, char**) { return 0; }

}  // namespace quimbly
