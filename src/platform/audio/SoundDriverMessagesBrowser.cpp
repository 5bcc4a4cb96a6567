#include "platform/audio/SoundDriverMessages.hpp"

namespace engine::audio {

// A page's sound goes through the browser's Web Audio, which writes nothing
// of its own to the program's output.
void quietSoundDriverMessages() {}

}  // namespace engine::audio
