/*
 * Looks up the camera and the character once at start, then projects the character's position each
 * tick while both still resolve.
 */
#include "player/FollowPlayerViaCamera.hpp"

#include "platform/render/Camera.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"

void FollowPlayerViaCamera::onStart() {
    cam = engine::Camera::main(scene());
    target = scene().findWithTag("Player");
}

void FollowPlayerViaCamera::onTick(float) {
    const engine::Camera* c = cam.get();
    const engine::Entity* t = target.get();
    if (c && t) (void)c->worldToViewport(t->position());
}
