#pragma once
// A box collider: `size` (in the entity's units, scaled by its world scale)
// around `offset`.
//
// Scene data: "size" (default [1, 1]) and the collider fields "offset",
// "sensor", "usedByEffector".
#include "platform/physics/Collider.hpp"

namespace engine {

class BoxCollider : public Collider {
public:
    static void fields(Fields<BoxCollider>& f);

    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

protected:
    LocalShape localShape() const override { return {offset(), size_}; }

private:
    Vec2 size_{1, 1};
};

}  // namespace engine
