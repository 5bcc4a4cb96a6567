#pragma once
// What each fuzz target does with one input, shared by the libFuzzer programs
// (fuzz/fuzz_*.cpp) and by the test that replays the kept regression cases.
// Each returns normally for any input: a fault in the data is an error the
// game reports; anything else (a crash, a sanitizer report, an exception of
// another kind escaping) is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quimbly::fuzz {

// The input as a scene file beside those of the game's templates it names.
void sceneData(const uint8_t* data, size_t size);
// The input as a template file beside those of the game's templates it names.
void templateFile(const uint8_t* data, size_t size);
// The input as the sound bank.
void audioBank(const uint8_t* data, size_t size);
// The input as a recording, its events then played into an input state.
void recording(const uint8_t* data, size_t size);
// The input as one row of the profile's table, its columns of every type.
void storeRow(const uint8_t* data, size_t size);

struct Target {
    const char* name;  // the folder of its seeds and regression cases
    void (*run)(const uint8_t*, size_t);
};
const std::vector<Target>& targets();

}  // namespace quimbly::fuzz
