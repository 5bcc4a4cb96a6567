#pragma once
// Gives a placed object a random turn when it starts: quarter turns about
// each chosen axis, and optionally any angle about y (a coin spun to a
// random face).
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

class RotateRandomAtSpawn : public engine::Component {
public:
    bool rotateX = true;
    bool rotateY = true;
    bool rotateZ = true;
    bool rotateYCoin = false;

    static void fields(engine::Fields<RotateRandomAtSpawn>& f);

    void onStart() override;
};
