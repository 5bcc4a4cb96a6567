#pragma once
// Shows the one of three looks that belongs to the spawner's current level
// theme (the floor of the shaft is stone, ice or steel plate, as the run's
// theme is). The looks are entities, usually children, that it switches on
// and off.
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

class CubesFalling;

namespace engine {
class Entity;
}

class ThemeVariant : public engine::Component {
public:
    engine::Ref<engine::Entity> mineshaft, ice, factory;

    static void fields(engine::Fields<ThemeVariant>& f);

    void onStart() override;
    void onTick(float dt) override;

private:
    engine::Ref<CubesFalling> spawner_;
    int shown_ = -1;
};
