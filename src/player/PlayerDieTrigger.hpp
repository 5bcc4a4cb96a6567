#pragma once
// The crush sensor on a child of the character: a block pressing on the
// character while it stands still on the ground kills it, unless a shield or
// the grace after one takes the hit (the block breaks instead).
#include <string>

#include "platform/audio/EventInstance.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

class PlayerController;

class PlayerDieTrigger : public engine::Component {
public:
    std::string crushdeath_snd = "event:/General SFX/Stone Crush";
    engine::EventInstance crushdeath_sndEv;  // the last crush sound started
    engine::Ref<PlayerController> player;    // on the nearest ancestor; found on start

    static void fields(engine::Fields<PlayerDieTrigger>& f);

    void onStart() override;
    void onOverlapStay(const engine::Overlap& overlap) override;
    void onDestroy() override;
};
