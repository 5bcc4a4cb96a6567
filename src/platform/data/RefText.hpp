#pragma once
// The parts of a reference written as a string:
//   "@Player/GroundCheck"                            an entity by path
//   "@Player/GroundCheck:PlayerTouchCheck"           a component on it
//   "@Purgatory:Korvo_UI_Purgatory.RespawnByCoin"    an operation of that component
// Entity names cannot hold '/' or ':', component type names cannot hold '.'.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RefText {
    std::vector<std::string> path;  // entity names from the start of the scope; empty for "@"
    std::string type;               // empty when not given
    std::string operation;          // empty when not given
    bool hasType = false;
    bool hasOperation = false;
};

// Nothing when the text does not start with '@' or has an empty path step.
std::optional<RefText> parseRefText(std::string_view text);

}  // namespace engine
