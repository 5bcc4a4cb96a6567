#pragma once
// Warns of the blocks about to come down into view: while a falling block is
// still above the top of the screen and within `lookAhead` of it, a marker
// hangs at the top of the play area over the block's column, as wide as the
// block, and grows stronger as the block comes closer.
//
// On the entity of the spawner (tag "LevelManager"), whose list of live
// blocks it watches; the markers are copies of `marker`, made as needed and
// kept as its children.
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

class CubesFalling;

namespace engine {
class Entity;
class Renderer;
}  // namespace engine

class FallWarning : public engine::Component {
public:
    engine::TemplateRef marker;  // its renderers' colours are the look at full strength
    float lookAhead = 14;        // how far above the top of the screen a block is announced
    float edgeInset = 2.9f;      // the markers hang this far below the top edge (under the HUD's band)
    float minStrength = 0.25f;   // the faintest a marker is shown
    int maxMarkers = 12;

    static void fields(engine::Fields<FallWarning>& f);

    // Markers shown in the last frame.
    int shown() const { return shown_; }

    void onStart() override;
    void onLateTick(float dt) override;

private:
    struct Marker {
        engine::Ref<engine::Entity> entity;
        std::vector<engine::Ref<engine::Renderer>> looks;
        std::vector<float> alphas;  // as authored
    };
    Marker* markerAt(size_t index);
    void show(Marker& m, float x, float y, float width, float strength);

    engine::Ref<CubesFalling> spawner_;
    std::vector<Marker> markers_;
    int shown_ = 0;
};
