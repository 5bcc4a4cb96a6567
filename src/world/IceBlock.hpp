#pragma once
// Ice that melts away in the lava or against a lava block. Once it has
// melted for `meltTime` it gives way: sunk in the lava it is simply gone;
// next to a lava block it breaks as if the character had broken it; with
// nothing hot near it any more it sets solid again.
//
// On the same entity as the block's `block` component (tag "block").
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Entity;
class Renderer;
}  // namespace engine

class IceBlock : public engine::Component {
public:
    float meltTime = 1.5f;
    float meltTimeClock = 1.5f;  // melting time left, full at start
    bool isMelting = false;
    engine::Ref<engine::Entity> meltEffect;  // drips shown while melting (optional)

    static void fields(engine::Fields<IceBlock>& f);

    void onStart() override;
    void onPhysicsStep(float dt) override;
    void onTick(float dt) override;
    void onOverlapEnter(const engine::Overlap& overlap) override;
    void onContactBegin(const engine::Contact& contact) override;

private:
    void giveWay();
    bool lavaBlockWithinReach() const;
    void showMelt();

    engine::Ref<engine::Renderer> look_;
    float solidAlpha_ = 1;
};
