/*
 * Passes values to and from the event by parameter name.
 */
#include "audio/EventParameter.hpp"

namespace Korvo::Audio {

void EventParameter::setValue(float value) {
    if (valid()) event_.setParameter(name_, value);
}

// A 0 can also mean an invalid handle.
float EventParameter::value() const { return valid() ? event_.getParameter(name_) : 0.0f; }

}  // namespace Korvo::Audio
