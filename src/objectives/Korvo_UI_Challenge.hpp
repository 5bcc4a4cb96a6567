#pragma once
// Today's date for the quest board, in words: "January 05, 2027" (the
// month's name, the day in two digits, the year in four).
//
// CurrentDate builds it into `date` and writes it to the log. Placed on an
// entity with a label, the component also shows the date there, built when
// it starts and again when the day changes while the menu is open.
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/services/Clock.hpp"

namespace Korvo::UI {

class Korvo_UI_Challenge : public engine::Component {
public:
    std::string date;

    static void fields(engine::Fields<Korvo_UI_Challenge>& f);
    void onTick(float dt) override;

    void CurrentDate();

    // The date text of a local date.
    static std::string dateText(const engine::LocalDateTime& day);

private:
    engine::LocalDateTime builtFor_{0, 0, 0};  // the day `date` was last built for
};

}  // namespace Korvo::UI
