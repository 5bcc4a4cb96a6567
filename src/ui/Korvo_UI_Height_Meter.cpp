/*
 * Reads the run's height on each physics step, turns it into an angle and sets the needle to it.
 */
#include "ui/Korvo_UI_Height_Meter.hpp"

#include "core/GameManager.hpp"
#include "platform/scene/Entity.hpp"

namespace Korvo::UI {

namespace {
constexpr float kMetresPerTurn = 1000;
constexpr float kDegreesPerMetre = 0.36f;
}  // namespace

void Korvo_UI_Height_Meter::fields(engine::Fields<Korvo_UI_Height_Meter>& f) {
    f.field("needle", &Korvo_UI_Height_Meter::needle);
}

float Korvo_UI_Height_Meter::NeedleRotation(float height) {
    float a = height;
    // At 1250 m this leaves 250, which is 90 degrees. At 2500 m it leaves 1500, or 540 degrees,
    // and the second subtraction brings that to 180.
    if (a >= kMetresPerTurn) a -= kMetresPerTurn;
    a *= kDegreesPerMetre;
    if (a >= 360) a -= 360;
    needleRotation = a;
    return -a;
}

void Korvo_UI_Height_Meter::onPhysicsStep(float) {
    score = static_cast<float>(GameManager::score);
    const float z = NeedleRotation(score);
    if (engine::Entity* n = needle.get()) n->setLocalEulerAngles({0, 0, z});
}

}  // namespace Korvo::UI
