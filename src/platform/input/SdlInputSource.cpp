#include "platform/input/SdlInputSource.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/input/InputState.hpp"
#include "platform/services/Haptics.hpp"
#include "platform/services/Log.hpp"

namespace engine {

namespace {

// The mouse's finger, when it stands in for one.
constexpr int64_t kMouseFinger = std::numeric_limits<int64_t>::min();
// As a fraction of full deflection. It hides the small offsets of a stick at rest.
constexpr float kStickDeadZone = 0.25f;
// Compared with the rescaled result of stickValue(), not the raw deflection: 0.6 here is reached
// at 0.6 * 0.75 + 0.25 = 0.7 of the stick's travel.
constexpr float kStickHeldDown = 0.6f;

// SDL gives an empty name for a key it has no name for, and handleKey() drops those. The cast to
// unsigned char is required because std::tolower is undefined for negative values, which the bytes
// of a non-ASCII name can be.
std::string lowerKeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// SDL numbers mouse buttons left 1, middle 2, right 3; ours are left 0, right 1, middle 2.
int pointerButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        // The side buttons, 4 and 5 in SDL, become 3 and 4, the last two of the state's five
        // pointer buttons.
        default: return sdlButton - 1;
    }
}

// Maps a raw axis value to [-1, 1]. The clamp is for -32768, which would come out just below -1.
// Past the dead zone the rest of the travel is stretched to start from 0, so there is no jump at
// the edge: a deflection of 0.25 gives 0, 0.625 gives 0.5 and 1 gives 1.
float stickValue(Sint16 raw) {
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    if (std::fabs(v) < kStickDeadZone) return 0;
    return (v - std::copysign(kStickDeadZone, v)) / (1 - kStickDeadZone);
}

}  // namespace

// The held flags are sized from options_, not from the parameter, which has been moved from by
// then; this relies on options_ being declared before buttonsHeld_. Failing to start controllers
// or sensors is not fatal: the source then runs without them. The first accelerometer that opens
// is used.
SdlInputSource::SdlInputSource(Options options)
    : options_(std::move(options)), buttonsHeld_(options_.bindings.buttons.size(), false) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) log::info("No game controllers: {}", SDL_GetError());
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        for (int i = 0; i < SDL_NumSensors() && !accelerometer_; ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer_ = SDL_SensorOpen(i);
    }
    if (accelerometer_) log::info("Tilt from the accelerometer \"{}\"", SDL_SensorGetName(accelerometer_));
}

// Devices are closed before their subsystems shut down.
SdlInputSource::~SdlInputSource() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Vec2 SdlInputSource::canvasPoint(Vec2 windowPoint) const { return box_.toCanvas(windowPoint); }

void SdlInputSource::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: return handleKey(e.key, e.type == SDL_KEYDOWN);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: return handleMouse(e);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return handleFinger(e);
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: return handleController(e);
        default: return;
    }
}

void SdlInputSource::handleKey(const SDL_KeyboardEvent& key, bool down) {
    // Auto-repeat is dropped, so a key held down counts as one press.
    if (key.repeat) return;
    std::string name = lowerKeyName(key.keysym.sym);
    if (name.empty()) return;
    // heldKeys_ changes at once, the key's own press or release only when poll() runs the queue.
    if (down) heldKeys_.insert(name);
    else heldKeys_.erase(name);
    queued_.push_back([name, down](InputState& s) { down ? s.pressKey(name) : s.releaseKey(name); });
}

void SdlInputSource::handleMouse(const SDL_Event& e) {
    if (e.type == SDL_MOUSEMOTION) {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // SDL's echo of a finger
        const Vec2 p = canvasPoint({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        queued_.push_back([p](InputState& s) { s.pointerMove(p); });
        if (mouseTouching_) {
            // Returns the id taken at the press, since the mouse keeps its table entry until the
            // button is released.
            const int id = fingerSlot(kMouseFinger);
            queued_.push_back([id, p](InputState& s) { s.touchMove(id, p); });
        }
        return;
    }
    if (e.button.which == SDL_TOUCH_MOUSEID) return;
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    const int button = pointerButton(e.button.button);
    const Vec2 p = canvasPoint({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
    queued_.push_back([down, button, p](InputState& s) { down ? s.pointerPress(button, p) : s.pointerRelease(button, p); });
    if (!options_.mouseAsTouch || button != 0) return;
    const int id = fingerSlot(kMouseFinger);
    if (down && !mouseTouching_) {
        mouseTouching_ = true;
        queued_.push_back([id, p](InputState& s) { s.touchBegin(id, p); });
    } else if (!down && mouseTouching_) {
        mouseTouching_ = false;
        // The id can be reused from here on. The queued touchEnd has its own copy and still runs
        // before any later touchBegin with the same id.
        releaseFinger(kMouseFinger);
        queued_.push_back([id, p](InputState& s) { s.touchEnd(id, p); });
    }
}

void SdlInputSource::handleFinger(const SDL_Event& e) {
    // SDL reports finger positions as fractions of the window, so 0.5 in a window 1000 wide is
    // pixel 500 before the canvas conversion.
    const Vec2 window = box_.outputSize();
    const Vec2 p = canvasPoint({e.tfinger.x * window.x, e.tfinger.y * window.y});
    const int64_t finger = static_cast<int64_t>(e.tfinger.fingerId);
    // Must be read before fingerSlot(), which adds an unknown finger to the table. Moves and lifts
    // of a finger that was not seen going down are not passed on, and its new entry is removed
    // again.
    const bool known = fingers_.contains(finger);
    const int id = fingerSlot(finger);
    if (e.type == SDL_FINGERDOWN) {
        queued_.push_back([id, p](InputState& s) { s.touchBegin(id, p); });
    } else if (e.type == SDL_FINGERMOTION) {
        if (known) queued_.push_back([id, p](InputState& s) { s.touchMove(id, p); });
        else releaseFinger(finger);
    } else {
        releaseFinger(finger);
        if (known) queued_.push_back([id, p](InputState& s) { s.touchEnd(id, p); });
    }
}

void SdlInputSource::handleController(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        // An added event carries a device index, the removed event an instance id, so the map is
        // keyed by instance id. SDL counts opens per device; closing a duplicate only gives back
        // the extra one.
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            if (controllers_.contains(id)) SDL_GameControllerClose(c);
            else controllers_[id] = c;
            log::info("Game controller \"{}\" connected ({})", SDL_GameControllerName(c),
                      SDL_GameControllerHasRumble(c) ? "rumbles" : "no rumble");
        }
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
            SDL_GameControllerClose(it->second);
            controllers_.erase(it);
        }
        // Without this reset, whatever was held at unplugging would stay held.
        stick_ = {};
        padButtons_.clear();
    } else if (e.type == SDL_CONTROLLERAXISMOTION) {
        // The stick is not queued: poll() sees only the latest position.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = stickValue(e.caxis.value);
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = -stickValue(e.caxis.value);  // SDL's y points down
    } else {
        if (e.type == SDL_CONTROLLERBUTTONDOWN) padButtons_.insert(e.cbutton.button);
        else padButtons_.erase(e.cbutton.button);
    }
}

void SdlInputSource::rumble(const RumblePattern& p) {
    // Scales [0, 1] to SDL's 16-bit motor range, so 0.5 becomes 32767. Strengths outside the range
    // are clamped first, as the cast could not hold them.
    const auto motor = [](float strength) { return static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF); };
    const auto ms = static_cast<Uint32>(std::max(p.milliseconds, 0));
    for (const auto& [id, controller] : controllers_)
        if (SDL_GameControllerHasRumble(controller)) SDL_GameControllerRumble(controller, motor(p.low), motor(p.high), ms);
}

int SdlInputSource::fingerSlot(int64_t sdlFinger) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
    // Finds the lowest id not in use: with 0 and 2 taken it gives 1. Ids therefore stay small,
    // unlike SDL's own finger ids.
    int id = 0;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (const auto& [finger, slot] : fingers_) taken = taken || slot == id;
        if (!taken) break;
    }
    fingers_[sdlFinger] = id;
    return id;
}

void SdlInputSource::releaseFinger(int64_t sdlFinger) { fingers_.erase(sdlFinger); }

bool SdlInputSource::padHeld(PadInput input) const {
    const auto button = [&](SDL_GameControllerButton b) { return padButtons_.contains(b); };
    switch (input) {
        case PadInput::A: return button(SDL_CONTROLLER_BUTTON_A);
        case PadInput::B: return button(SDL_CONTROLLER_BUTTON_B);
        case PadInput::X: return button(SDL_CONTROLLER_BUTTON_X);
        case PadInput::Y: return button(SDL_CONTROLLER_BUTTON_Y);
        case PadInput::DpadUp: return button(SDL_CONTROLLER_BUTTON_DPAD_UP);
        case PadInput::DpadDown: return button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        case PadInput::DpadLeft: return button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        case PadInput::DpadRight: return button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        case PadInput::StickUp: return stick_.y > kStickHeldDown;
        case PadInput::StickDown: return stick_.y < -kStickHeldDown;
        case PadInput::StickLeft: return stick_.x < -kStickHeldDown;
        case PadInput::StickRight: return stick_.x > kStickHeldDown;
    }
    return false;
}

bool SdlInputSource::anyHeld(const std::vector<std::string>& keys, const std::vector<PadInput>& pad) const {
    return std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return keyHeld(k); }) ||
           std::any_of(pad.begin(), pad.end(), [&](PadInput p) { return padHeld(p); });
}

// Buttons are told to the state only when they change. With two keys bound to one button, pressing
// the second while the first is held is no new press, and the release comes when both are up.
void SdlInputSource::updateVirtualInputs(InputState& s) {
    const InputBindings& bindings = options_.bindings;
    for (size_t i = 0; i < bindings.buttons.size(); ++i) {
        const VirtualButton& b = bindings.buttons[i];
        const bool held = anyHeld(b.keys, b.pad);
        if (held != buttonsHeld_[i]) held ? s.pressButton(b.name) : s.releaseButton(b.name);
        buttonsHeld_[i] = held;
    }
    for (const VirtualAxis& a : bindings.axes) {
        // Opposite keys cancel to 0, and then the stick decides; otherwise keys override it. With
        // the right key held and the stick at -0.4, the axis is 1.
        const float keys = static_cast<float>(anyHeld(a.positiveKeys, a.positivePad)) -
                           static_cast<float>(anyHeld(a.negativeKeys, a.negativePad));
        const float stick = a.stick == PadStick::LeftX ? stick_.x : a.stick == PadStick::LeftY ? stick_.y : 0.0f;
        s.setAxis(a.name, keys != 0 ? keys : stick);
    }
}

// The game has begun the input frame (beginFrame) before it polls.
void SdlInputSource::poll(uint64_t, InputState& state) {
    const Vec2 canvas = box_.canvasSize();
    state.setScreenSize(static_cast<int>(canvas.x), static_cast<int>(canvas.y));
    state.setMouseActsAsFinger(options_.mouseAsTouch);
    // Events go first, in order, and the queue is then emptied so that each reaches one frame
    // only.
    for (const Action& action : queued_) action(state);
    queued_.clear();
    updateVirtualInputs(state);
    // When a read fails, the tilt keeps its last value.
    if (accelerometer_) {
        float a[3] = {0, 0, 0};
        // SDL reports m/s² with +z toward the viewer; ours is in g, flat on a table (0, 0, -1).
        if (SDL_SensorGetData(accelerometer_, a, 3) == 0)
            state.setTilt(Vec3{a[0], a[1], a[2]} * (-1.0f / SDL_STANDARD_GRAVITY));
    }
}

}  // namespace engine
