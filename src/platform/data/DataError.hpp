#pragma once
// A fault in the game's data files. The message names the file, the entity,
// the component and field, and what was expected, so the program can print it
// as it is and stop before the first frame.
#include <stdexcept>
#include <string>

namespace engine {

class DataError : public std::runtime_error {
public:
    explicit DataError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
