#include "platform/data/DataTemplate.hpp"

#include "platform/data/Where.hpp"
#include "platform/scene/Entity.hpp"

namespace engine {

// A loaded template always has its root: the loader never keeps an empty one.
Entity& DataTemplate::instantiate(Scene& scene, Entity* parent) const {
    if (!compiled_ && lookup_) lookup_->compiled(*this, Where{});
    return *blueprint_.instantiate(scene, parent);
}

}  // namespace engine
