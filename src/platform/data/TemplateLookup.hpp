#pragma once
// How a file being compiled reaches the other templates: by path for field
// references, and compiled (on demand, with cycle checks) for instances.
#include <string>
#include <string_view>

namespace engine {

class DataTemplate;
struct Blueprint;
struct Where;

class TemplateLookup {
public:
    virtual ~TemplateLookup() = default;
    // "templates/blocks/stone"; nullptr when there is no such file.
    virtual const DataTemplate* find(std::string_view path) const = 0;
    // The file a template path would be read from, for messages.
    virtual std::string fileOf(std::string_view path) const = 0;
    // The template's blueprint, compiling it first if needed; a template that
    // is being compiled already (a cycle) fails at `where`.
    virtual const Blueprint& compiled(const DataTemplate& t, const Where& where) = 0;
};

// A "#templates/..." reference; fails at `where` when it is malformed or names no file.
const DataTemplate& resolveTemplate(const std::string& text, const TemplateLookup& templates, const Where& where);

}  // namespace engine
