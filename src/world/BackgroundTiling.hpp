#pragma once
// The background column of one level theme. The holder's tiles grow the
// column themselves (Tiling); this component decides, for each new tile,
// which background its neighbour will be: mostly standard pieces, and every
// few pieces a variation piece, each chosen by weight. All tiles of a column
// step by the first tile's height, so pieces of different drawn heights
// still join.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Entity;
}

class BackgroundTiling : public engine::Component {
public:
    // One row of a weighted table.
    struct weightedSpawning {
        engine::TemplateRef obj;
        int weight = 0;
        static void fields(engine::Fields<weightedSpawning>& f);
    };

    std::vector<weightedSpawning> standardBackgrounds;
    std::vector<weightedSpawning> variationBackgrounds;
    std::vector<engine::Ref<engine::Entity>> spawnedBackgrounds;  // tiles already registered
    // A variation comes every minBetweenVariation to maxBetweenVariation - 1 tiles.
    int minBetweenVariation = 3;
    int maxBetweenVariation = 5;
    int sinceLastVariation = 0;
    int currentVariationTargetDistance = 0;
    float backgroundHeight = 0;  // the column's step

    static void fields(engine::Fields<BackgroundTiling>& f);

    // Registers a tile and chooses its neighbour's background.
    void NewBackground(engine::Entity& newBackground, bool forceHeight);
    // The next background template; empty when the table offers none, and
    // the tile then grows copies of itself.
    engine::TemplateRef GetNextBackgroundType();
    static int CalcTotalWeight(const std::vector<weightedSpawning>& list);

    void onStart() override;
    void onTick(float dt) override;

private:
    void drawVariationDistance();
    engine::TemplateRef pick(const std::vector<weightedSpawning>& table);

    std::unordered_set<std::uint64_t> registered_;  // ids of spawnedBackgrounds, for the per-frame scan
};
