#pragma once
// The height dial: a needle that makes one clockwise turn per 1000 m of the
// run's height.
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Entity;
}

namespace Korvo::UI {

class Korvo_UI_Height_Meter : public engine::Component {
public:
    engine::Ref<engine::Entity> needle;  // turned about its z axis
    float score = 0;                     // the height last read, metres
    float needleRotation = 0;            // the last angle, degrees clockwise

    static void fields(engine::Fields<Korvo_UI_Height_Meter>& f);

    // The angle for `score`, kept in needleRotation; returns it negated, as
    // the needle's z rotation (clockwise is negative).
    float NeedleRotation(float score);

    void onPhysicsStep(float dt) override;
};

}  // namespace Korvo::UI
