#pragma once
// A handle to one named parameter of a running sound event, such as the
// music's "gameOn". An empty handle (or one whose event is gone) ignores
// every value, so a copy of the music component that never made the event
// changes nothing.
#include <string>
#include <string_view>

#include "platform/audio/EventInstance.hpp"

namespace Korvo::Audio {

class EventParameter {
public:
    EventParameter() = default;
    EventParameter(engine::EventInstance event, std::string_view name) : event_(std::move(event)), name_(name) {}

    bool valid() const { return event_.valid() && !name_.empty(); }
    const std::string& name() const { return name_; }

    void setValue(float value);
    float value() const;

private:
    engine::EventInstance event_;
    std::string name_;
};

}  // namespace Korvo::Audio
