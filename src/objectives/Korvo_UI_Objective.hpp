#pragma once
// Marks the menu's objective panel; it does nothing by itself.
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

namespace Korvo::UI {

class Korvo_UI_Objective : public engine::Component {
public:
    static void fields(engine::Fields<Korvo_UI_Objective>&) {}
};

}  // namespace Korvo::UI
