#pragma once
// A scripted input source for tests and headless runs: actions keyed by frame
// number (the game's frame counter), applied to an InputState after its
// beginFrame().
//
//   ScriptedInput script;
//   script.at(10).touchBegin(0, {100, 600});
//   script.at(12).touchEnd(0, {100, 600});
//   script.hold("Jump", 20, 23);             // held in frames 20, 21, 22
//   ...
//   state.beginFrame();
//   script.apply(frame, state);
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputState.hpp"
#include "platform/math/Math.hpp"

namespace engine {

class ScriptedInput {
public:
    // What happens in one frame, in the order it was written.
    class Frame {
    public:
        Frame& touchBegin(int fingerId, Vec2 position);
        Frame& touchMove(int fingerId, Vec2 position);
        Frame& touchEnd(int fingerId, Vec2 position);
        Frame& touchCancel(int fingerId);
        Frame& pressButton(std::string name);
        Frame& releaseButton(std::string name);
        Frame& setAxis(std::string name, float value);
        Frame& pressKey(std::string name);
        Frame& releaseKey(std::string name);
        Frame& pointerPress(int button, Vec2 position);
        Frame& pointerRelease(int button, Vec2 position);
        Frame& pointerMove(Vec2 position);
        Frame& setTilt(Vec3 acceleration);
        Frame& setScreenSize(int width, int height);

        void applyTo(InputState& state) const;

    private:
        Frame& add(std::function<void(InputState&)> action);
        std::vector<std::function<void(InputState&)>> actions_;
    };

    Frame& at(std::uint64_t frame) { return frames_[frame]; }

    // Held in frames [from, to): pressed at `from`, released at `to`.
    ScriptedInput& hold(const std::string& button, std::uint64_t from, std::uint64_t to);
    ScriptedInput& holdKey(const std::string& key, std::uint64_t from, std::uint64_t to);
    // The axis reads `value` in frames [from, to) and 0 from `to` on.
    ScriptedInput& holdAxis(const std::string& axis, float value, std::uint64_t from, std::uint64_t to);

    // Applies the actions of `frame`, if any.
    void apply(std::uint64_t frame, InputState& state) const;
    // The last frame with an action; nothing for an empty script.
    std::optional<std::uint64_t> lastFrame() const;

private:
    std::map<std::uint64_t, Frame> frames_;
};

}  // namespace engine
