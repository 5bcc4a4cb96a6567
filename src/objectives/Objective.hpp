#pragma once
// A short quest with a coin award, and the board of the ones in play.
//
// One Objective and one component of each kind (CoinCollection,
// HeightObjective, Rock_Objective) sit on the game manager's entity, which
// outlives every scene. The kinds there are the factories: every quest they
// create is one more component of its kind on that entity. The board is the
// list of the first objective component on the entity, in the order the
// quests were made; it keeps itself at three by drawing from a fixed list of
// eight, one a frame. Quests are never saved: each start of the game begins
// with an empty board.
//
// A quest pays its award into the banked coins once, the frame it reaches
// its goal, with confetti and a sound; its description then reads
// "Objective Complete!" until the player claims it off the board.
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/services/Random.hpp"

namespace engine {
class Entity;
}
namespace Korvo {
class GameManager;
}

class CoinCollection;
class HeightObjective;
class Rock_Objective;

class Objective : public engine::Component {
public:
    static inline const std::string CompleteText = "Objective Complete!";

    engine::Ref<Korvo::GameManager> gameManager;
    std::string ObjectiveTag;   // "Coin", "Height" or "Rock"
    std::string ObjectiveType;  // the description on the board
    std::string ObjectiveName;  // the title on the board, and the kind's key
    int CurrentAmount = 0;
    int ObjectiveAmount = 0;
    int CoinAward = 0;
    bool Active = false;  // from creation until the award is paid
    engine::Ref<CoinCollection> coinScript;
    engine::Ref<HeightObjective> heightScript;
    engine::Ref<Rock_Objective> rock_objective;
    std::vector<engine::Ref<Objective>> ActiveObjectives;  // the board, on its holder only
    engine::Ref<engine::Entity> confetti1, confetti2;
    int completedCount = 0;  // quests of this board that paid their award, on its holder
    int claimedCount = 0;    // quests claimed off this board, on its holder

    static void fields(engine::Fields<Objective>& f) { sharedFields(f); }
    // The fields every kind reads from scene data.
    template <class T>
    static void sharedFields(engine::Fields<T>& f) {
        f.field("ObjectiveTag", &Objective::ObjectiveTag);
        f.field("ObjectiveType", &Objective::ObjectiveType);
        f.field("ObjectiveName", &Objective::ObjectiveName);
        f.field("CurrentAmount", &Objective::CurrentAmount);
        f.field("ObjectiveAmount", &Objective::ObjectiveAmount);
        f.field("CoinAward", &Objective::CoinAward);
        f.field("Active", &Objective::Active);
    }

    // The first objective component of `holder`: the one whose list is the board.
    static Objective* boardHolder(const engine::Entity& holder);
    // The quests on the board of `holder`, in board order (empty without a holder).
    static std::vector<Objective*> board(const engine::Entity& holder);
    // Appends a quest to the board of the entity it sits on.
    void addToBoard();
    // Draws one quest from the list of eight when the board holds two or fewer.
    void Refill();
    // A block broken by the player: +1 on every "Mining Away" quest of the board on `holder`.
    static void BlockBroken(const engine::Entity& holder);

    void onStart() override;
    void onTick(float dt) override;

protected:
    // The board's own draws, seeded from the game's seed: the same seed gives
    // the same quests, and drawing them leaves the world's draws alone.
    engine::Random draws_{1};

    // The kinds' progress check; each runs once a frame, on its factory.
    virtual void CheckProgress() {}
    // Confetti1 and Confetti2 while a character is in the scene.
    void RefreshConfetti();
    // Steps 2 and 3 of a progress check for one quest.
    void Complete(Objective& quest, bool mayComplete);
    // Sets a new quest up as its factory's kind: tag, title, description, goal and award, active, at 0.
    void fill(const std::string& tag, const std::string& name, const std::string& description, int goal,
              int award);
};
