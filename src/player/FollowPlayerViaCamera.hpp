#pragma once
// Finds the main camera and the character on start and works out where the
// character is on screen every frame. Nothing uses the result yet; scenes
// still carry the component.
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Camera;
class Entity;
}  // namespace engine

class FollowPlayerViaCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Entity> target;

    void onStart() override;
    void onTick(float dt) override;
};
