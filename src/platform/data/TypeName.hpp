#pragma once
// A class name for messages from a C++ type name (typeid), without namespaces:
// "N5Korvo2UI18Korvo_UI_PurgatoryE" -> "Korvo_UI_Purgatory".
#include <string>

namespace engine {

std::string readableTypeName(const char* typeName);

}  // namespace engine
