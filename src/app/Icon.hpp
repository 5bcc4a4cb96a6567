#pragma once
// The program's icon, drawn by the program itself in the sizes a desktop
// looks for: <dir>/<N>x<N>/apps/quimbly.png (the hicolor theme's layout).
#include <string>

namespace quimbly {

// Returns false (and logs why) when a file could not be written.
bool writeIcons(const std::string& dir);

}  // namespace quimbly
