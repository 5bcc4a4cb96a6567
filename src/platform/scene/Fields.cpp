/*
 * Answers for unset template references with a shared empty string and skips operations whose
 * target is gone.
 */
#include "platform/scene/Fields.hpp"

#include "platform/scene/Component.hpp"

namespace engine {

const std::string& TemplateRef::path() const {
    static const std::string none;
    return t_ ? t_->path() : none;
}

void Operation::operator()() const {
    if (call_ && target_.alive()) call_(*target_);
}

}  // namespace engine
