#pragma once
// The claim button of one row of the objective board. A claim takes the
// row's quest off the board (its coins were paid when it was completed) and
// hides the button and the row's completed mark; the board draws a
// replacement the next frame.
//
// The menu's objective list shows the button once its row's quest is
// complete. The button hides itself again whenever its row holds no quest
// or one still in progress, so that a claim never throws away a quest the
// player has not finished (rows move up when one above them is claimed).
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Entity;
}
namespace Korvo {
class GameManager;
}
class Objective;

class ClaimAward : public engine::Component {
public:
    engine::Ref<Korvo::GameManager> gameManager;  // refreshed every frame
    engine::Ref<engine::Entity> ManagerObject;    // tagged "GameManager", refreshed every frame
    int ObjIndex = 0;                             // the board row this button claims, from 0
    engine::Ref<Objective> HolderObjective;       // the quest taken by the last claim
    engine::Ref<engine::Entity> Completed_Sprite;  // the row's completed mark

    static void fields(engine::Fields<ClaimAward>& f);
    void onTick(float dt) override;

    void Claim();

private:
    void findManager();
    // The quest in this button's row, or none.
    Objective* rowQuest() const;
};
