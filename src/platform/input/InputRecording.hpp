#pragma once
// A run's input stream: the seed and scene it started from, and for every
// frame its real frame time and the input calls made in it. Replaying one
// with the same data gives the same run.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/InputEvent.hpp"
#include "platform/input/InputSource.hpp"
#include "platform/scene/Time.hpp"

namespace engine {

class InputRecordingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RecordedFrame {
    float deltaTime = 0;
    std::vector<InputEvent> events;
};

struct InputRecording {
    static constexpr int kVersion = 1;
    uint64_t seed = 0;
    std::string scene;
    std::string theme;  // empty: the scene's own first theme
    std::vector<RecordedFrame> frames;

    // Throws InputRecordingError when the file cannot be written.
    void save(const std::string& path) const;
    // Throws InputRecordingError naming the file and what is wrong with it.
    static InputRecording load(const std::string& path);
    // The same from text already read; `path` names it in messages.
    static InputRecording parse(const std::string& text, const std::string& path);
};

// Records what another source puts into the input state, frame by frame.
class RecordingInputSource : public InputSource {
public:
    RecordingInputSource(InputSource* inner, InputRecording& recording, const Time& time)
        : inner_(inner), recording_(recording), time_(time) {}
    void poll(uint64_t frame, InputState& input) override;
    // Takes the last frame's time; call after the last frame.
    void finish();
    InputSource* inner() const { return inner_; }

private:
    InputSource* inner_;
    InputRecording& recording_;
    const Time& time_;
};

// Plays a recording's input back, frame by frame.
class ReplayInputSource : public InputSource {
public:
    explicit ReplayInputSource(const InputRecording& recording) : recording_(recording) {}
    void poll(uint64_t frame, InputState& input) override;

private:
    const InputRecording& recording_;
};

}  // namespace engine
