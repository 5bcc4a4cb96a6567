/*
 * Turns a "#..." reference into its template, or fails at the given place in the data.
 */
#include "platform/data/TemplateLookup.hpp"

#include "platform/data/Where.hpp"

namespace engine {

const DataTemplate& resolveTemplate(const std::string& text, const TemplateLookup& templates, const Where& where) {
    if (text.size() < 2 || text.front() != '#')
        where.fail("expected a template reference \"#templates/...\", got \"" + text + "\"");
    const std::string_view path = std::string_view(text).substr(1);
    // The lookup goes without the '#': "#templates/blocks/stone" asks for
    // "templates/blocks/stone".
    const DataTemplate* t = templates.find(path);
    if (!t) where.fail("template \"" + text + "\" does not exist (no file " + templates.fileOf(path) + ")");
    // Non-null here, because fail throws.
    return *t;
}

}  // namespace engine
