#pragma once
// The game's one music event. It is made once per process by the first
// music component; the game never switches tracks itself but steers the
// event through three parameters: "gameOn" (0 menu, 1 run), "levelSelect"
// (1, 2, 3: the level theme) and "isPaused" (0 or 1).
//
// The entity carries the tag "AudioManager", and other components find the
// music through it. It must be the entity whose component made the event
// (a later copy holds empty handles), which is why the clip player, which
// keeps its entity across scene loads, sits on the same entity.
#include <string>

#include "audio/EventParameter.hpp"
#include "platform/audio/EventInstance.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

namespace Korvo::Audio {

class AudioManagerMusic : public engine::Component {
public:
    std::string allTracks = "event:/Music/All_Tracks";
    engine::EventInstance allTracksEv;  // never stopped: it plays as long as the process
    EventParameter gameOn;
    EventParameter levelSelect;
    EventParameter isPaused;

    static void fields(engine::Fields<AudioManagerMusic>& f);

    void SetGameOn(bool on);
    void SetLevelSelect(int level);
    void SetIsPaused(bool paused);

    void onCreate() override;
};

}  // namespace Korvo::Audio
