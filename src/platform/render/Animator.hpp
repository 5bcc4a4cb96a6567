#pragma once
// Animator parameters (bools, integers, triggers) set by game code, driving
// the tweens that scene data lists (see AnimatorRule.hpp for the format):
//   { "type": "Animator", "rules": [ { "when": "isRunning", "tween": "scalePulse" } ] }
// Tweens change only how things are drawn (see Overlay.hpp), so they never
// fight game code over positions, scales or colours.
//
// Scene data:
//   rules          the list of rules ([])
//   unscaledTime   runs in real time, also while the game is paused (false)
//
// A trigger stays set until a rule that watches it has played (or it is
// reset); parameters never set read false and 0.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/AnimatorRule.hpp"
#include "platform/render/Overlay.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {

class Animator : public Component {
public:
    std::vector<AnimatorRule> rules;
    bool unscaledTime = false;

    static void fields(Fields<Animator>& f);

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;

    // Advances every rule; the per-frame tick calls it.
    void update(float dt);
    // The overlay this animator puts on `target` now (neutral if none).
    Overlay overlayFor(const Entity& target) const;
    const std::vector<std::pair<Ref<Entity>, Overlay>>& overlays() const { return overlays_; }

    void onTick(float dt) override;

private:
    struct RuleState {
        Ref<Entity> target;
        bool warned = false;
        bool running = false;  // a pulse or a trigger's play is under way
        float phase = 0;       // 0..1 through one pulse (0..2 for a trigger's hold)
        float level = 0;       // a held rule's strength before easing
    };
    bool isOn(const AnimatorRule& rule) const;
    float advance(const AnimatorRule& rule, RuleState& state, bool on, bool fired, float dt) const;
    Entity* resolveTarget(const AnimatorRule& rule, RuleState& state);
    void apply(const AnimatorRule& rule, Entity& target, float strength);

    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, int, std::less<>> integers_;
    std::set<std::string, std::less<>> triggers_;
    std::vector<RuleState> states_;
    std::vector<std::pair<Ref<Entity>, Overlay>> overlays_;
};

}  // namespace engine
