#include "platform/audio/SoundDriverMessages.hpp"

#include <dlfcn.h>

namespace engine::audio {

namespace {

// ALSA's snd_lib_error_handler_t and snd_lib_error_set_handler, declared here
// because SDL loads the library itself at run time and the game does not link it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

// The library is opened by the name SDL opens it by, so SDL gets this same
// copy with the handler already set; it stays open to the end of the process,
// so the handler is never lost when SDL closes its own handle. Without ALSA
// on the machine there is nothing to quiet.
void quietSoundDriverMessages() {
    static void* const alsa = [] {
        void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) return library;
        if (auto set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(library, "snd_lib_error_set_handler")))
            set(&dropAlsaMessage);
        return library;
    }();
    (void)alsa;
}

}  // namespace engine::audio
