/*
 * Runs once at creation: climbs from the label's entity to its tile, then writes the tile's height
 * or switches the sign off.
 */
#include "world/sign_height.hpp"

#include "platform/scene/Entity.hpp"
#include "platform/services/Format.hpp"
#include "platform/ui/Label.hpp"
#include "world/HeightSignsHidden.hpp"

namespace {
constexpr int kLevelsUp = 3;
}  // namespace

void sign_height::onCreate() {
    engine::Label* label = entity().get<engine::Label>();
    if (!label) return;
    engine::Entity* post = &entity();
    engine::Entity* tile = &entity();
    // `post` trails one step behind `tile`; without a parent both stay on this entity.
    for (int i = 0; i < kLevelsUp && tile->parent(); ++i) {
        post = tile;
        tile = tile->parent();
    }
    if (HeightSignsHidden::covers(*tile)) {
        // The whole sign goes, post and board, not only its text.
        post->setActive(false);
        return;
    }
    label->text = engine::formatN0(static_cast<double>(tile->position().y)) + " M";
}
