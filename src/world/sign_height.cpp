#include "world/sign_height.hpp"

#include "platform/scene/Entity.hpp"
#include "platform/services/Format.hpp"
#include "platform/ui/Label.hpp"

namespace {
constexpr int kLevelsUp = 3;
}  // namespace

void sign_height::onCreate() {
    engine::Label* label = entity().get<engine::Label>();
    if (!label) return;
    const engine::Entity* tile = &entity();
    for (int i = 0; i < kLevelsUp && tile->parent(); ++i) tile = tile->parent();
    label->text = engine::formatN0(static_cast<double>(tile->position().y)) + " M";
}
