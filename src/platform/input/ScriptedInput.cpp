/*
 * Builds a script of input as stored closures and replays it by frame number. Each builder call on
 * a Frame appends one action to that frame's list, and the hold helpers write a start and an end
 * through the same calls. Replay runs a frame's list against the InputState in the order written.
 * It changes nothing in the script, so a script can be replayed.
 */
#include "platform/input/ScriptedInput.hpp"

#include <utility>

namespace engine {

using Frame = ScriptedInput::Frame;

Frame& Frame::add(std::function<void(InputState&)> action) {
    actions_.push_back(std::move(action));
    return *this;
}

// Arguments are captured by value, because the action runs after this call has returned.
Frame& Frame::touchBegin(int id, Vec2 p) { return add([=](InputState& s) { s.touchBegin(id, p); }); }
Frame& Frame::touchMove(int id, Vec2 p) { return add([=](InputState& s) { s.touchMove(id, p); }); }
Frame& Frame::touchEnd(int id, Vec2 p) { return add([=](InputState& s) { s.touchEnd(id, p); }); }
Frame& Frame::touchCancel(int id) { return add([=](InputState& s) { s.touchCancel(id); }); }

Frame& Frame::pressButton(std::string name) {
    return add([name = std::move(name)](InputState& s) { s.pressButton(name); });
}
Frame& Frame::releaseButton(std::string name) {
    return add([name = std::move(name)](InputState& s) { s.releaseButton(name); });
}
Frame& Frame::setAxis(std::string name, float value) {
    return add([name = std::move(name), value](InputState& s) { s.setAxis(name, value); });
}
Frame& Frame::pressKey(std::string name) {
    return add([name = std::move(name)](InputState& s) { s.pressKey(name); });
}
Frame& Frame::releaseKey(std::string name) {
    return add([name = std::move(name)](InputState& s) { s.releaseKey(name); });
}

Frame& Frame::pointerPress(int b, Vec2 p) { return add([=](InputState& s) { s.pointerPress(b, p); }); }
Frame& Frame::pointerRelease(int b, Vec2 p) { return add([=](InputState& s) { s.pointerRelease(b, p); }); }
Frame& Frame::pointerMove(Vec2 p) { return add([=](InputState& s) { s.pointerMove(p); }); }
Frame& Frame::setTilt(Vec3 a) { return add([=](InputState& s) { s.setTilt(a); }); }
Frame& Frame::setScreenSize(int w, int h) { return add([=](InputState& s) { s.setScreenSize(w, h); }); }

void Frame::applyTo(InputState& state) const {
    for (const auto& action : actions_) action(state);
}

ScriptedInput& ScriptedInput::hold(const std::string& button, std::uint64_t from, std::uint64_t to) {
    at(from).pressButton(button);
    at(to).releaseButton(button);
    return *this;
}

ScriptedInput& ScriptedInput::holdKey(const std::string& key, std::uint64_t from, std::uint64_t to) {
    at(from).pressKey(key);
    at(to).releaseKey(key);
    return *this;
}

// The state keeps an axis until it is set again, so two writes are enough. In a shared frame the
// later call wins: 1 over [10, 20) and then -1 over [20, 30) sets 0, then -1, in frame 20.
ScriptedInput& ScriptedInput::holdAxis(const std::string& axis, float value, std::uint64_t from, std::uint64_t to) {
    at(from).setAxis(axis, value);
    at(to).setAxis(axis, 0.0f);
    return *this;
}

void ScriptedInput::apply(std::uint64_t frame, InputState& state) const {
    // find() keeps replay from adding empty frames, as at() would.
    const auto it = frames_.find(frame);
    if (it != frames_.end()) it->second.applyTo(state);
}

std::optional<std::uint64_t> ScriptedInput::lastFrame() const {
    if (frames_.empty()) return std::nullopt;
    // The map is sorted by frame number, so its last key is the highest, whatever order the script
    // was written in.
    return frames_.rbegin()->first;
}

}  // namespace engine
