/*
 * Splits a reference string into its parts in one pass: the path up to the first ':', then the
 * type up to the first '.', then the operation. It checks only the form, not whether the names
 * exist.
 */
#include "platform/data/RefText.hpp"

namespace engine {
namespace {

bool splitPath(std::string_view text, std::vector<std::string>& out) {
    // Both "@" and "@:Type" arrive here with no text and succeed with an empty path.
    if (text.empty()) return true;
    size_t start = 0;
    while (true) {
        const size_t slash = text.find('/', start);
        const std::string_view step = text.substr(start, slash == std::string_view::npos ? slash : slash - start);
        // Catches a slash at either end or a doubled one: "A//B" gives the steps "A" and "".
        if (step.empty()) return false;
        out.emplace_back(step);
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

}  // namespace

std::optional<RefText> parseRefText(std::string_view text) {
    if (text.empty() || text.front() != '@') return std::nullopt;
    text.remove_prefix(1);
    RefText ref;
    const size_t colon = text.find(':');
    if (!splitPath(text.substr(0, colon), ref.path)) return std::nullopt;
    if (colon == std::string_view::npos) return ref;
    ref.hasType = true;
    std::string_view rest = text.substr(colon + 1);
    const size_t dot = rest.find('.');
    ref.type = std::string(rest.substr(0, dot));
    // A ':' promises a type, so "@Player:" and "@Player:.Run" yield nothing.
    if (ref.type.empty()) return std::nullopt;
    if (dot != std::string_view::npos) {
        ref.hasOperation = true;
        ref.operation = std::string(rest.substr(dot + 1));
        if (ref.operation.empty()) return std::nullopt;
    }
    return ref;
}

}  // namespace engine
