#pragma once
// A small sound bank for tests: plain tones whose level and length are known,
// so a test can tell exactly what it should hear.
#include <memory>
#include <string>

#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/HeadlessAudio.hpp"
#include "platform/audio/SoundBank.hpp"

namespace audiotest {

// Beep: 0.2 s of 440 Hz at level 0.5. Hum: a 220 Hz loop with a 0.25 s
// fade-out. Sting: 0.2 s of 330 Hz on the music bus. Click: a 0.2 s clip.
inline const char* kTestBank = R"({
  "events": {
    "event:/General SFX/Beep": {"layers": [{"wave": "sine", "freq": 440, "duration": 0.2, "gain": 0.5,
                                            "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0.005}}]},
    "event:/General SFX/Hum": {"loop": true, "length": 0.5, "fadeOut": 0.25, "gain": 0.5,
                               "layers": [{"wave": "sine", "freq": 220}]},
    "event:/Music/Sting": {"layers": [{"wave": "sine", "freq": 330, "duration": 0.2, "gain": 0.5,
                                       "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0.005}}]}
  },
  "clips": {
    "Click": {"layers": [{"wave": "sine", "freq": 880, "duration": 0.2, "gain": 0.5,
                          "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0.005}}]},
    "Drone": {"loop": true, "length": 0.5, "gain": 0.5, "layers": [{"wave": "sine", "freq": 110}]}
  },
  "aliases": {"event:/General SFX/Bleep": "event:/General SFX/Beep"}
})";

inline engine::audio::SoundBank testBank() { return engine::audio::SoundBank::parse(kTestBank, "test-bank.json"); }

inline engine::audio::SoundBank shippedBank() {
    return engine::audio::SoundBank::load(std::string(QUIMBLY_DATA_DIR) + "/audio/bank.json");
}

}  // namespace audiotest
