#pragma once
// On each model part tagged "ghostMat": swaps the part's look for the ghost
// look while the ghost powerup runs, and back.
#include "platform/render/Material.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

class ghostMaterialChange : public engine::Component {
public:
    engine::Material ghostMaterial;  // scene data
    engine::Material startMaterial;  // the renderer's look at start

    static void fields(engine::Fields<ghostMaterialChange>& f);

    void ChangeToGhost();
    void ChangeBack();

    void onStart() override;

private:
    void keepStartMaterial();
    bool kept_ = false;
};
