#pragma once
// Turns this frame's touches and mouse into presses on interface elements.
// A press goes to the receiver under the point where it began and stays with
// it until it ends, however far the finger moves (a slider drag); whether it
// ends "over" the receiver decides a click.
//
// The mouse counts only while no finger touches the screen, so a platform
// that also reports touches as mouse presses does not click twice.
#include <vector>

#include "platform/scene/Ref.hpp"
#include "platform/ui/Dropdown.hpp"
#include "platform/ui/UiElement.hpp"

namespace engine {

class InputState;
class Scene;

class PointerRouter {
public:
    static constexpr int kMouse = -1;

    void update(const Scene& scene, const InputState& input, Vec2 screenSize);
    // The dropdown whose list is open, or nullptr.
    Dropdown* openDropdown() const;

private:
    struct Capture {
        int pointer = 0;
        Ref<UiElement> target;  // empty: the press was caught but goes nowhere
        bool onList = false;    // a press on the open dropdown's list
    };

    void begin(int pointer, Vec2 position);
    void move(int pointer, Vec2 position);
    void end(int pointer, Vec2 position, bool cancelled);
    void beginOnList(int pointer, Vec2 position);
    void readMouse(const InputState& input);
    void forgetLostFingers(const InputState& input);
    Capture* find(int pointer);
    bool pressOf(const Capture& capture, Vec2 position, UiPress& press) const;

    const Scene* scene_ = nullptr;
    Vec2 screenSize_;
    std::vector<Capture> captures_;
    Ref<Dropdown> open_;
};

}  // namespace engine
