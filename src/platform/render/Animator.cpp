/*
 * Turns parameters set by game code into per-entity drawing overlays. Each tick, update walks the
 * rules in order: isOn reads the parameter, advance moves the rule's own state and yields a
 * strength, resolveTarget finds the entity and apply merges the effect into overlays_. The
 * overlays are rebuilt from nothing on each update, while the rule states carry over between
 * ticks. Readers get the result of the last update through overlayFor or overlays.
 */
#include "platform/render/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Log.hpp"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Smoothstep: flat at both ends, so 0.25 gives about 0.16 and 0.5 gives 0.5.
float ease(float t) { return t * t * (3 - 2 * t); }

}  // namespace

void Animator::fields(Fields<Animator>& f) {
    f.field("rules", &Animator::rules);
    f.field("unscaledTime", &Animator::unscaledTime);
}

void Animator::setBool(std::string_view name, bool value) { bools_.insert_or_assign(std::string(name), value); }

bool Animator::getBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::setInteger(std::string_view name, int value) { integers_.insert_or_assign(std::string(name), value); }

int Animator::getInteger(std::string_view name) const {
    auto it = integers_.find(name);
    return it == integers_.end() ? 0 : it->second;
}

// The names form a set, so setting a trigger twice before an update still plays it once.
void Animator::setTrigger(std::string_view name) { triggers_.emplace(name); }

void Animator::resetTrigger(std::string_view name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

bool Animator::isTriggerSet(std::string_view name) const { return triggers_.contains(name); }

void Animator::onTick(float dt) { update(unscaledTime ? scene().time().unscaledDeltaTime : dt); }

bool Animator::isOn(const AnimatorRule& rule) const {
    switch (rule.kind) {
        case AnimatorRule::Kind::boolean: return getBool(rule.when) == rule.is;
        case AnimatorRule::Kind::integer: return getInteger(rule.when) == rule.equals;
        // Triggers have no lasting on state; advance starts them from `fired` instead.
        case AnimatorRule::Kind::trigger: return false;
    }
    return false;
}

Entity* Animator::resolveTarget(const AnimatorRule& rule, RuleState& state) {
    // The found entity is cached, so a later change of the rule's target path has no effect while
    // that entity still resolves.
    if (Entity* known = state.target.get()) return known;
    Entity* found = rule.target.empty() ? &entity() : entity().findChild(rule.target);
    // Warns once per rule state; the search itself is repeated on each update until the child
    // exists.
    if (!found && !state.warned) {
        log::warn("Animator on \"{}\": no child \"{}\" for the rule on \"{}\"", entity().name(), rule.target, rule.when);
        state.warned = true;
    }
    state.target = found;
    return found;
}

// The rule's strength this frame, 0..1 (a loop's sawtooth, a pulse's bump,
// or a hold's eased level).
float Animator::advance(const AnimatorRule& rule, RuleState& s, bool on, bool fired, float dt) const {
    // The floor keeps a zero duration from dividing by zero.
    const float step = dt / std::max(rule.duration, 1e-4f);
    const AnimatorRule::Play play = rule.effectivePlay();
    if (rule.kind == AnimatorRule::Kind::trigger) {
        if (fired) {
            // Firing again in the middle of a play restarts it from the beginning.
            s.running = true;
            s.phase = 0;
        }
        if (!s.running) return 0;
        s.phase += step;
        // A hold goes up during phase 0..1 and back during 1..2, so it lasts twice the duration:
        // phase 1.5 has the same strength as 0.5.
        const float end = play == AnimatorRule::Play::hold ? 2.0f : 1.0f;
        if (s.phase >= end) {
            s.running = false;
            return 0;
        }
        if (play == AnimatorRule::Play::hold) return ease(s.phase <= 1 ? s.phase : 2 - s.phase);
        return play == AnimatorRule::Play::pulse ? std::sin(kPi * s.phase) : s.phase;
    }
    switch (play) {
        case AnimatorRule::Play::pulse:
            if (on && !s.running) {
                s.running = true;
                s.phase = 0;
            }
            if (!s.running) return 0;
            s.phase += step;
            if (s.phase >= 1) {
                // A pulse that has started finishes even after the rule goes off; only here, at
                // the end of a cycle, does it stop.
                if (!on) {
                    s.running = false;
                    s.phase = 0;
                    return 0;
                }
                // Keeps the overshoot so that repeats stay in time: phase 1.1 continues at 0.1.
                s.phase = std::fmod(s.phase, 1.0f);
            }
            return std::sin(kPi * s.phase);
        case AnimatorRule::Play::loop:
            s.phase = on ? std::fmod(s.phase + step, 1.0f) : 0;
            return s.phase;
        default:
            // The level moves from wherever it is, so a rule switched off halfway falls back
            // without a jump.
            s.level = std::clamp(s.level + (on ? step : -step), 0.0f, 1.0f);
            return ease(s.level);
    }
}

void Animator::apply(const AnimatorRule& rule, Entity& target, float a) {
    Overlay o;
    switch (rule.tween) {
        case AnimatorRule::Tween::scalePulse: o.scale = 1 + rule.amount * a; break;
        case AnimatorRule::Tween::flash:
        case AnimatorRule::Tween::color:
            o.flash = rule.color;
            o.flashAmount = a;
            break;
        case AnimatorRule::Tween::rotation: o.rotation = rule.amount * a; break;
        case AnimatorRule::Tween::offset: o.offset = rule.offset * a; break;
        // Visibility cannot blend, so it switches at half strength.
        case AnimatorRule::Tween::visibility: o.hidden = rule.visible ? a < 0.5f : a >= 0.5f; break;
    }
    // One entry per entity: rules that share a target combine into the same overlay.
    for (auto& [who, overlay] : overlays_)
        if (who.get() == &target) return overlay.combine(o);
    overlays_.emplace_back(Ref<Entity>(&target), o);
}

void Animator::update(float dt) {
    // States match rules by position, so reordering the rules at run time would hand a rule
    // another one's progress.
    states_.resize(rules.size());
    overlays_.clear();
    std::vector<std::string> used;
    for (size_t i = 0; i < rules.size(); ++i) {
        const AnimatorRule& rule = rules[i];
        const bool fired = rule.kind == AnimatorRule::Kind::trigger && isTriggerSet(rule.when);
        if (fired) used.push_back(rule.when);
        const float strength = advance(rule, states_[i], isOn(rule), fired, dt);
        // Strength 0 is applied as well, because a visibility rule with `visible` set must hide
        // its target while off.
        if (Entity* target = resolveTarget(rule, states_[i])) apply(rule, *target, strength);
    }
    // Triggers are cleared only after the loop, so that several rules watching the same one all
    // fire in this update.
    for (const std::string& name : used) resetTrigger(name);
}

Overlay Animator::overlayFor(const Entity& target) const {
    for (const auto& [who, overlay] : overlays_)
        if (who.get() == &target) return overlay;
    return {};
}

}  // namespace engine
