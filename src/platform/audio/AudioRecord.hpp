#pragma once
// One thing the game asked of the sound system, as the headless backend
// keeps them for tests: which sound started or stopped, which parameter or
// bus volume changed.
#include <string>

namespace engine {

struct AudioRecord {
    enum class Kind {
        Start,      // path: the event
        Stop,       // path: the event; value 1 allowing a fade-out, 0 at once
        Parameter,  // path: the event; name: the parameter
        BusVolume,  // path: the bus
        ClipStart,  // path: the clip's name
        ClipStop,   // path: the clip's name
    };
    Kind kind = Kind::Start;
    std::string path;
    std::string name;
    float value = 0;
};

}  // namespace engine
