#pragma once
// Dims a revive button while the stored coins cannot pay the character's
// revive price.
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Entity;
class UiImage;
}  // namespace engine

class GreyOut : public engine::Component {
public:
    engine::Ref<engine::Entity> player;   // the character; the tagged "Player" when not set
    engine::Ref<engine::UiImage> image;  // the image on this entity

    static void fields(engine::Fields<GreyOut>& f);

    void onStart() override;
    void onTick(float dt) override;
};
