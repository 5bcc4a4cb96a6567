#pragma once
// Reads the bank's "music" entry: the music event, its parameters and the
// themes with their tracks.
#include "platform/audio/BankReader.hpp"
#include "platform/audio/MusicRecipe.hpp"

namespace engine::audio {

MusicRecipe readMusic(BankReader& reader, const Json& entry);

}  // namespace engine::audio
