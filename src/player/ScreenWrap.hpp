#pragma once
// Moves an entity that leaves the play area past one side over to the other
// side. On the character it is switched on only while ghosting, when the
// character may pass the shaft's walls.
#include "platform/math/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

class ScreenWrap : public engine::Component {
public:
    bool overrideConstraintByScreenSize = false;  // take the sides from the camera's view on start
    float leftConstraint = 0;                     // world x
    float rightConstraint = 960;                  // world x
    float bufferScaleOffset = 0;                  // added to the entity's width for the margin
    float buffer = 1;                             // margin beyond the sides; set on start

    static void fields(engine::Fields<ScreenWrap>& f);

    // Where the main camera's ray through a viewport point (0..1) meets the
    // plane z = `z`; the point itself when there is no main camera.
    engine::Vec3 GetWorldPositionOnPlane(engine::Vec3 screenPosition, float z) const;

    void onStart() override;
    void onTick(float dt) override;
};
