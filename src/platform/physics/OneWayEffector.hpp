#pragma once
// A one-way surface on this entity's colliders that are marked
// "usedByEffector": a contact of such a collider is kept only when the other
// collider meets it from the surface side, and passes through otherwise.
//
// The surface side faces the entity's up direction turned by
// `rotationalOffset` degrees (counter-clockwise): 0 keeps contacts from above
// and lets things through from below; 180 the reverse. A contact counts as
// from the surface side when the direction from this collider toward the
// other lies within `surfaceArc` degrees centred on that side.
//
// Once a pair has passed through it keeps passing until the two separate, so
// a body half-way through is never snapped out to the other side. A kept
// contact is judged again every step, so turning the offset lets a body that
// stands on the surface sink through it at once.
//
// Scene data: "rotationalOffset" (degrees, default 0), "surfaceArc" (degrees,
// default 180).
#include "platform/math/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

namespace engine {

class OneWayEffector : public Component {
public:
    static void fields(Fields<OneWayEffector>& f);

    float rotationalOffset() const { return rotationalOffset_; }
    void setRotationalOffset(float degrees);
    float surfaceArc() const { return surfaceArc_; }
    void setSurfaceArc(float degrees);

    // The world direction the surface side faces (unit length).
    Vec2 surfaceDirection() const;
    // Whether something in direction `towardOther` (from the surface) meets it
    // from the surface side.
    bool meetsSurface(Vec2 towardOther) const;

private:
    void wakeSurfaces();

    float rotationalOffset_ = 0;
    float surfaceArc_ = 180;
};

}  // namespace engine
