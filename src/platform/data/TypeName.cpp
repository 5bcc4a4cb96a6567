/*
 * Shortens a typeid name in three steps: demangle where the ABI offers it, drop a leading keyword,
 * then cut the namespaces.
 */
#include "platform/data/TypeName.hpp"

#include <cstdlib>
#include <memory>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace engine {
namespace {

std::string demangled(const char* typeName) {
#if defined(__GNUG__)
    int status = 0;
    // __cxa_demangle returns malloc'ed memory, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(typeName, nullptr, nullptr, &status), std::free);
    if (status == 0 && out) return out.get();
#endif
    return typeName;
}

}  // namespace

std::string readableTypeName(const char* typeName) {
    if (!typeName) return "?";
    std::string name = demangled(typeName);
    // MSVC writes "struct X" / "class X".
    for (const char* prefix : {"struct ", "class "})
        if (name.rfind(prefix, 0) == 0) name.erase(0, std::string(prefix).size());
    // Strip namespaces, but not inside template arguments.
    const size_t angle = name.find('<');
    // Searches backwards from the '<', so "a::B<c::D>" becomes "B<c::D>"; without a '<' the whole
    // name is searched.
    const size_t colons = name.rfind("::", angle);
    if (colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

}  // namespace engine
