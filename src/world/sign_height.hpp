#pragma once
// A height sign on a background tile: its label shows, in whole metres, how
// high the tile stands ("1,200 M"). The tile is the parent of the parent of
// the sign's parent; a sign with fewer ancestors uses the topmost one. Under
// a HeightSignsHidden the sign, from the tile's child down, hides instead.
#include "platform/scene/Component.hpp"

class sign_height : public engine::Component {
public:
    void onCreate() override;
};
