#pragma once
// Puts the music back to the menu for each new scene: "gameOn" 0 unless the
// run starts at once (a restart keeps the in-run music), the first theme,
// not paused.
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace Korvo::Audio {

class AudioManagerMusic;

class AudioManagerMusic_SceneStartHelper : public engine::Component {
public:
    engine::Ref<AudioManagerMusic> audioM;  // found on create

    void onCreate() override;
};

}  // namespace Korvo::Audio
