#pragma once
// Keeps on-screen controls to the control scheme they belong to: while its
// entity is active it stays active only as long as the current scheme is
// myControlScheme. Once switched off it no longer runs, so controls of a
// scheme chosen during a run appear with the next scene.
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

namespace Korvo::UI {

class EnableOnControlScheme : public engine::Component {
public:
    int myControlScheme = 0;  // the stored scheme code (0 stick and jump, 1 follow the finger, 2 tilt)

    static void fields(engine::Fields<EnableOnControlScheme>& f);

    void onTick(float dt) override;
};

}  // namespace Korvo::UI
