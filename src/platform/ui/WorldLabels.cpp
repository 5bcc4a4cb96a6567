#include "platform/ui/WorldLabels.hpp"

#include <cmath>

#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TextRenderer.hpp"
#include "platform/ui/UiRoles.hpp"
#include "platform/ui/UiTree.hpp"

namespace engine {

void WorldLabels::collect(const Scene& scene, std::vector<const Component*>& out) const {
    for (const Label* l : scene.findObjectsOfType<Label>())
        if (l->isActiveAndEnabled() && !rootCanvasOf(l->entity())) out.push_back(l);
}

void WorldLabels::draw(const Component& text, DrawList& list, TextureCache& textures, const CameraView& view,
                       const DrawPose& pose) {
    const Label& label = static_cast<const Label&>(text);  // collect hands out labels only
    if (label.text.empty()) return;
    // Label units are canvas pixels on the plane z = 0; nearer or farther, perspective scales them.
    const Affine2 toCanvas = view.worldToScreenAt(pose.z);
    const float perspective = toCanvas.scaleFactor() / view.worldToScreenAt(0).scaleFactor();
    const float unitScale = perspective * std::fabs(pose.scale.y);
    if (!(unitScale > 0)) return;
    const Vec2 anchor = toCanvas.apply(pose.position);

    TextStyle style = label.style();
    Rect box{anchor.x, anchor.y, 0, 0};
    if (const UiRect* rect = uiRectOf(label.entity())) {
        const Vec2 size = rect->size * unitScale;
        box = {anchor.x - rect->pivot.x * size.x, anchor.y - rect->pivot.y * size.y, size.x, size.y};
    } else {
        style.wrap = false;  // no box to wrap in: lines break only at "\n"
    }
    text_.draw(list, textures, label.text, style, box, unitScale);
}

}  // namespace engine
