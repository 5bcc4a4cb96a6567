#pragma once
// Keeps a camera's picture at one aspect ratio (xRatio : yRatio): on a
// screen of another shape the camera draws into the largest centred
// rectangle of that shape, with bars above and below or left and right.
#include "platform/math/Rect.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

namespace Korvo::UI {

class ForceAspectRatio : public engine::Component {
public:
    float xRatio = 16;
    float yRatio = 9;

    static void fields(engine::Fields<ForceAspectRatio>& f);

    // The normalised viewport for a screen of that size; the whole screen
    // for a screen or a ratio with no size.
    static engine::Rect viewportFor(float screenWidth, float screenHeight, float xRatio, float yRatio);

    void onCreate() override;
};

}  // namespace Korvo::UI
