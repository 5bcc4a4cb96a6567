#pragma once
// Handles to entities and components that know when their target is gone.
//
// Every entity and component owns a Lifeline. A Ref shares it, so the Ref can
// still ask "alive?" after the target has been freed. Destroying an entity
// marks its lifeline dead at once, although the memory goes only at the end of
// the frame. Everything runs on one thread, so the count is a plain int.
#include <cassert>
#include <utility>

namespace engine {

class Lifeline {
public:
    static Lifeline* create() { return new Lifeline(); }
    void retain() { ++refs_; }
    void release() { if (--refs_ == 0) delete this; }
    bool alive() const { return alive_; }
    void kill() { alive_ = false; }

private:
    Lifeline() = default;
    int refs_ = 1;
    bool alive_ = true;
};

// The owner's side: created with the object, killed by destroy, released with it.
class LifeOwner {
public:
    LifeOwner() : line_(Lifeline::create()) {}
    ~LifeOwner() { line_->kill(); line_->release(); }
    LifeOwner(const LifeOwner&) = delete;
    LifeOwner& operator=(const LifeOwner&) = delete;
    Lifeline* line() const { return line_; }
    bool alive() const { return line_->alive(); }
    void kill() { line_->kill(); }

private:
    Lifeline* line_;
};

// Types that can be referenced expose `Lifeline* lifeline() const`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), line_(target ? target->lifeline() : nullptr) { if (line_) line_->retain(); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}
    Ref(const Ref& o) : ptr_(o.ptr_), line_(o.line_) { if (line_) line_->retain(); }
    Ref(Ref&& o) noexcept : ptr_(std::exchange(o.ptr_, nullptr)), line_(std::exchange(o.line_, nullptr)) {}
    Ref& operator=(Ref o) noexcept { std::swap(ptr_, o.ptr_); std::swap(line_, o.line_); return *this; }
    ~Ref() { if (line_) line_->release(); }

    // True while the target exists and has not been destroyed.
    bool alive() const { return line_ && line_->alive(); }
    explicit operator bool() const { return alive(); }
    // The target, or nullptr when it is gone or was never set.
    T* get() const { return alive() ? ptr_ : nullptr; }
    T* operator->() const { assert(alive()); return ptr_; }
    T& operator*() const { assert(alive()); return *ptr_; }
    void reset() { *this = Ref(); }
    // Same target (both empty counts as the same).
    bool operator==(const Ref& o) const { return ptr_ == o.ptr_; }
    bool operator==(const T* p) const { return ptr_ == p; }

private:
    T* ptr_ = nullptr;
    Lifeline* line_ = nullptr;
};

}  // namespace engine
