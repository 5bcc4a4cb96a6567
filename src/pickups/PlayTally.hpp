#pragma once
// What happened with pickups and hazards over a whole session of play: the
// coins and crates collected, the burns, the spike hits, the ice melted,
// the stored items spent and the coins paid for revives. It sits beside the game manager on the entity
// named "GameManager", which outlives every run, so its counts do too;
// the program's --stats prints them. Nothing in the game reads them.
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

namespace engine {
class Scene;
}

class PlayTally : public engine::Component {
public:
    int coinsCollected = 0;
    int coinsLost = 0;  // taken by burns and spikes
    int jetpackCrates = 0, tntCrates = 0, magnetCrates = 0, shieldCrates = 0, ghostCrates = 0, levelSwitches = 0;
    int burns = 0;
    int spikeHits = 0;  // touches of spikes by the character, whatever came of them
    int iceMelted = 0;
    int itemsSpent = 0;
    int coinsPaid = 0;  // for revives on the continue screen

    static void fields(engine::Fields<PlayTally>&) {}

    // The tally of `scene`'s game manager entity, or nullptr where there is none.
    static PlayTally* of(const engine::Scene& scene);
};
