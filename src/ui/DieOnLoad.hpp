#pragma once
// Decoration that is there only sometimes: at its start the entity removes
// itself with chanceToDie chances in chanceToLive + chanceToDie.
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

namespace Korvo::UI {

class DieOnLoad : public engine::Component {
public:
    int chanceToLive = 1;
    int chanceToDie = 3;

    static void fields(engine::Fields<DieOnLoad>& f);
    void onStart() override;
};

}  // namespace Korvo::UI
