/*
 * Flattens an entity's 3D world pose to a position, one angle and a signed 2D scale.
 */
#include "platform/render/DrawPose.hpp"

#include <cmath>

#include "platform/scene/Entity.hpp"

namespace engine {

Affine2 DrawPose::toWorld() const {
    return Affine2::scale(scale).then(Affine2::rotation(rotation)).then(Affine2::translation(position));
}

DrawPose realPoseOf(const Entity& entity) {
    constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
    const Vec3 p = entity.position();
    const Vec3 e = entity.eulerAngles();
    const Vec3 s = entity.lossyScale();
    DrawPose pose;
    pose.position = p.xy();
    pose.z = p.z;
    pose.rotation = e.z;
    // A cosine folds each axis: 180 degrees about y turns width 2 into -2, and 60 degrees gives 1.
    pose.scale = {s.x * std::cos(e.y * kDegToRad), s.y * std::cos(e.x * kDegToRad)};
    return pose;
}

}  // namespace engine
