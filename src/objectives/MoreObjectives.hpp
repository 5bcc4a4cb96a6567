#pragma once
// The menu lists three quests; the new-quest button can put more on the
// board than that. This label says how many wait below the list ("+2 MORE"),
// and nothing while all of them are shown.
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Entity;
}

class MoreObjectives : public engine::Component {
public:
    static constexpr int kListed = 3;  // the rows of the menu's list

    engine::Ref<engine::Entity> ManagerObject;  // tagged "GameManager"

    static void fields(engine::Fields<MoreObjectives>&) {}
    void onTick(float dt) override;

    // "+2 MORE" for a board of five; empty for three or fewer.
    static std::string textFor(int boardSize);
};
