#pragma once
// Some sound libraries under SDL write their own complaints straight to
// stderr: ALSA, on a machine without a sound card, prints eight lines of
// "ALSA lib ... cannot find card" before SDL even reports the failure. The
// game says once, in its own log, that it plays without sound; those lines
// are only noise to a player. Call this before SDL's audio starts.
//
// The desktop build hands ALSA a handler that drops its messages
// (SoundDriverMessages.cpp); the browser's sound has no such library
// (SoundDriverMessagesBrowser.cpp).
namespace engine::audio {

void quietSoundDriverMessages();

}  // namespace engine::audio
