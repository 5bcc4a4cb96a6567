/*
 * Sends a scene-described analytics event with figures read from the GameManager on the same
 * entity. The counter names are checked once at the start, where a bad one only logs a warning;
 * the values are read afresh at each trigger.
 */
#include "core/AnalyticsEventTracker.hpp"

#include <string>

#include "core/GameManager.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/services/Log.hpp"

namespace Korvo {

void AnalyticsEventTracker::fields(engine::Fields<AnalyticsEventTracker>& f) {
    f.field("eventName", &AnalyticsEventTracker::eventName);
    f.field("parameters", &AnalyticsEventTracker::parameters);
}

void AnalyticsEventTracker::onStart() {
    const GameManager* manager = entity().get<GameManager>();
    for (const Parameter& p : parameters) {
        int unused = 0;
        if (!p.counter.empty() && (!manager || !manager->counter(p.counter, unused)))
            engine::log::warn("AnalyticsEventTracker on \"{}\": parameter \"{}\" names no game manager counter \"{}\"",
                              entity().name(), p.name, p.counter);
    }
}

void AnalyticsEventTracker::Trigger() {
    if (eventName.empty()) {
        engine::log::warn("AnalyticsEventTracker on \"{}\" has no event name; nothing sent", entity().name());
        return;
    }
    const GameManager* manager = entity().get<GameManager>();
    engine::Analytics::Parameters sent;
    // A non-empty counter wins over a fixed value given beside it.
    for (const Parameter& p : parameters) {
        if (p.counter.empty()) {
            sent.emplace_back(p.name, p.value);
            continue;
        }
        int value = 0;
        // A counter that cannot be read drops just its own parameter; the event still goes out
        // with the others.
        if (manager && manager->counter(p.counter, value)) sent.emplace_back(p.name, std::to_string(value));
    }
    scene().analytics().track(eventName, sent);
}

}  // namespace Korvo
