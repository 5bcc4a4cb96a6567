/*
 * Calling a coroutine of this type runs none of its body: it stops at the start, and each co_await
 * only writes the kind and length of the wait into the promise and suspends again. No clock is
 * read here, so whoever holds the handle has to read waitKind and remaining and resume it.
 */
#pragma once
// Timed sequences: coroutines that wait in game seconds, unscaled seconds or
// for one frame, and go on in a later frame.
//
//   engine::Sequence GameManager::Death_Wait() {
//       co_await engine::WaitSeconds{0.05f};
//       scene().loadScene("MainLevel");
//   }
//   ...
//   startSequence(Death_Wait());
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

using SequenceId = uint64_t;

struct WaitSeconds { float seconds; };          // game time: stands still at time scale 0
struct WaitUnscaledSeconds { float seconds; };  // real time
struct NextFrame {};

enum class WaitKind : uint8_t { None, Game, Unscaled, Frame };

class Sequence {
public:
    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double remaining = 0;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Stopping at the end keeps the finished frame in place, so the holder can still ask the
        // handle whether it is done and must destroy it.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        // Every co_await operand passes through these overloads, so awaiting any other type does
        // not compile.
        std::suspend_always await_transform(WaitSeconds w) { waitKind = WaitKind::Game; remaining = w.seconds; return {}; }
        std::suspend_always await_transform(WaitUnscaledSeconds w) { waitKind = WaitKind::Unscaled; remaining = w.seconds; return {}; }
        std::suspend_always await_transform(NextFrame) { waitKind = WaitKind::Frame; remaining = 0; return {}; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept { if (this != &o) { destroy(); handle_ = std::exchange(o.handle_, {}); } return *this; }
    ~Sequence() { destroy(); }

    // The caller now owns the frame and must destroy it; this object's destructor then finds an
    // empty handle.
    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    void destroy() { if (handle_) handle_.destroy(); handle_ = {}; }
    Handle handle_;
};

}  // namespace engine
