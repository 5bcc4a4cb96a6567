#pragma once
// Sends one analytics event when triggered; the event's name and parameters
// are scene data. A parameter either names a counter of the game manager on
// the same entity ("blocksDestroyed", "coinsTotal", ...) or carries a fixed value.
//
//   { "type": "AnalyticsEventTracker", "eventName": "run_end",
//     "parameters": [ { "name": "blocks", "counter": "blocksDestroyed" },
//                     { "name": "build", "value": "desktop" } ] }
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

namespace Korvo {

class AnalyticsEventTracker : public engine::Component {
public:
    struct Parameter {
        std::string name;
        std::string counter;  // a game manager counter; empty: `value` is sent
        std::string value;
        static void fields(engine::Fields<Parameter>& f) {
            f.field("name", &Parameter::name);
            f.field("counter", &Parameter::counter);
            f.field("value", &Parameter::value);
        }
    };

    std::string eventName;
    std::vector<Parameter> parameters;

    static void fields(engine::Fields<AnalyticsEventTracker>& f);

    // Sends the event now, with every counter read at this moment.
    void Trigger();

    // Names counters the game manager does not have, once, so a typo in
    // scene data shows at the start and not only in a missing figure.
    void onStart() override;
};

}  // namespace Korvo
