#pragma once
// Turns one bank entry (a sound, or a music instrument's layers) into recipes,
// checking every field.
#include <string>
#include <vector>

#include "platform/audio/BankReader.hpp"
#include "platform/audio/SoundRecipe.hpp"

namespace engine::audio {

enum class LayerUse {
    OneShot,     // frequencies in Hz, envelopes
    Loop,        // frequencies in Hz, no envelopes: the loop plays at full level
    Instrument,  // frequencies as ratios of the note's pitch, envelopes
};

SoundRecipe readSound(BankReader& reader, const Json& entry, const std::string& name);
std::vector<LayerRecipe> readLayers(BankReader& reader, const Json& layers, LayerUse use, const std::string& owner);

}  // namespace engine::audio
