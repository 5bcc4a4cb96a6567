/*
 * Turns touches and the mouse into presses on interface elements. A press that lands on the
 * interface is captured by pointer, and its later moves and release go to the element captured at
 * the start, wherever the pointer has gone. While a dropdown's list is open, new presses go to the
 * list instead of being raycast into the scene. update() stores the scene and screen size that the
 * other steps read, so it has to come before them.
 */
#include "platform/ui/PointerRouter.hpp"

#include <algorithm>

#include "platform/input/InputState.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/UiRaycast.hpp"

namespace engine {

namespace {

bool usable(const UiElement* e) { return e && e->isActiveAndEnabled(); }

}  // namespace

void PointerRouter::update(const Scene& scene, const InputState& input, Vec2 screenSize) {
    scene_ = &scene;
    screenSize_ = screenSize;
    if (Dropdown* d = open_.get(); d && (!d->isOpen() || !d->isActiveAndEnabled())) {
        d->close();
        open_.reset();
    }
    for (const Touch& t : input.touches()) {
        switch (t.phase) {
            case TouchPhase::Began: begin(t.fingerId, t.position); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: move(t.fingerId, t.position); break;
            case TouchPhase::Ended: end(t.fingerId, t.position, false); break;
            case TouchPhase::Cancelled: end(t.fingerId, t.position, true); break;
        }
    }
    forgetLostFingers(input);
    // While any touch is listed the mouse is not read, and a mouse capture waits until the touches
    // are gone.
    if (input.touchCount() == 0) readMouse(input);
}

Dropdown* PointerRouter::openDropdown() const {
    Dropdown* d = open_.get();
    return d && d->isOpen() && d->isActiveAndEnabled() ? d : nullptr;
}

void PointerRouter::readMouse(const InputState& input) {
    const Vec2 at = input.pointerPosition();
    // These are separate tests, not alternatives, so a click that goes down and up within one
    // update still begins and ends.
    if (input.pointerDown(0)) begin(kMouse, at);
    if (input.pointerHeld(0)) move(kMouse, at);
    if (input.pointerUp(0)) end(kMouse, at, false);
    else if (!input.pointerHeld(0) && find(kMouse)) end(kMouse, at, true);  // a release we never saw
}

void PointerRouter::forgetLostFingers(const InputState& input) {
    // Gathered first, because end() erases from captures_ and would upset the loop over it.
    std::vector<int> lost;
    for (const Capture& c : captures_) {
        if (c.pointer == kMouse) continue;
        const auto& touches = input.touches();
        const bool present = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) {
            return t.fingerId == c.pointer && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled;
        });
        if (!present) lost.push_back(c.pointer);
    }
    for (int pointer : lost) end(pointer, {}, true);
}

PointerRouter::Capture* PointerRouter::find(int pointer) {
    auto it = std::find_if(captures_.begin(), captures_.end(), [&](const Capture& c) { return c.pointer == pointer; });
    return it == captures_.end() ? nullptr : &*it;
}

void PointerRouter::begin(int pointer, Vec2 position) {
    // A pointer that begins again without having ended has its old press cancelled, which keeps
    // one capture per pointer.
    if (find(pointer)) end(pointer, position, true);
    if (openDropdown()) return beginOnList(pointer, position);
    const auto hit = raycastTop(*scene_, position, screenSize_);
    if (!hit) return;  // not on the interface: the game's own input
    Capture capture{pointer, {}, false};
    UiElement* receiver = pressReceiverOf(*hit->element);
    // Without an interactable receiver the capture is still stored, with no target; move() then
    // ignores it and end() merely removes it.
    if (receiver && receiver->interactableNow()) capture.target = receiver;
    captures_.push_back(capture);
    UiPress press;
    // pressOf fails for a capture without a target, so `receiver` is not null here.
    if (pressOf(capture, position, press)) receiver->pressBegan(press);
}

// The open list covers the screen: a press on it picks an option, anywhere else closes it.
void PointerRouter::beginOnList(int pointer, Vec2 position) {
    Dropdown* d = openDropdown();
    const auto box = screenBoxOf(d->entity(), screenSize_);
    const int option = box ? d->optionAt(*box, position) : -1;
    // A list with no screen box counts as a press outside it. The press that closes the list goes
    // to nothing beneath it.
    if (option < 0) {
        d->close();
        open_.reset();
        captures_.push_back({pointer, {}, false});
        return;
    }
    d->listPressBegan(option);
    captures_.push_back({pointer, Ref<UiElement>(d), true});
}

void PointerRouter::move(int pointer, Vec2 position) {
    Capture* c = find(pointer);
    if (!c || c->onList || !c->target) return;
    UiPress press;
    // The target was disabled or lost its box during the press, so the press ends as cancelled.
    if (!pressOf(*c, position, press)) return end(pointer, position, true);
    c->target->pressMoved(press);
}

void PointerRouter::end(int pointer, Vec2 position, bool cancelled) {
    Capture* found = find(pointer);
    if (!found) return;
    // Copied and erased before any callback runs, so the code below does not depend on the list of
    // captures.
    const Capture c = *found;
    captures_.erase(captures_.begin() + (found - captures_.data()));
    UiElement* target = c.target.get();
    if (!target) return;
    if (c.onList) {
        auto* d = static_cast<Dropdown*>(target);
        const auto box = screenBoxOf(d->entity(), screenSize_);
        // -1 stands for no option picked; the router lets go of the list in either case.
        d->listPressEnded(cancelled || !box ? -1 : d->optionAt(*box, position));
        open_.reset();
        return;
    }
    UiPress press;
    if (cancelled || !pressOf(c, position, press)) return target->pressCancelled();
    target->pressEnded(press);
    // Checked after pressEnded, which may have opened the list; from then on begin() sends presses
    // to it.
    if (auto* d = dynamic_cast<Dropdown*>(target); d && d->isOpen()) open_ = d;
}

bool PointerRouter::pressOf(const Capture& c, Vec2 position, UiPress& press) const {
    UiElement* target = c.target.get();
    if (!usable(target)) return false;
    const auto box = screenBoxOf(target->entity(), screenSize_);
    if (!box) return false;
    press.pointer = c.pointer;
    press.position = position;
    press.box = *box;
    // Worked out anew for each event, so a press dragged off its target still reaches it, with
    // `over` false.
    press.over = receiverAt(*scene_, position, screenSize_) == target;
    return true;
}

}  // namespace engine
