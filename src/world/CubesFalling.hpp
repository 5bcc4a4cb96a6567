#pragma once
// The maker of a run's world. On independent clocks it drops regular blocks
// just above the top of the screen, special blocks and powerup crates higher
// up, and, once the camera has climbed far enough into the current level
// theme, level-switch crates. It tracks the height of the landed pile, keeps
// the list of live blocks so that the ones above a broken block can fall
// again, and switches the level theme.
//
// It sits on the entity tagged "LevelManager". Heights are world y; the
// camera (tag "MainCamera") has its y at the middle of the visible screen.
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

class block;

namespace engine {
class Entity;
}

class CubesFalling : public engine::Component {
public:
    // One row of a weighted table.
    struct weightedSpawning {
        engine::TemplateRef obj;
        int weight = 0;
        static void fields(engine::Fields<weightedSpawning>& f) {
            f.field("obj", &weightedSpawning::obj);
            f.field("weight", &weightedSpawning::weight);
        }
    };
    using Table = std::vector<weightedSpawning>;

    // The level themes; NumberOfTypes asks SwitchLevel for any other theme.
    enum class LevelType { mineshaft = 0, ice = 1, factory = 2, NumberOfTypes = 3 };

    float spawnAreaLeft = -2.2f;
    float spawnAreaRight = 2.2f;
    Table blocksStandard, blocksStandard_Ice, blocksStandard_Factory;
    Table blocksTiled, blocksTiled_Ice, blocksTiled_Factory;
    Table blocksSpecial;
    Table blocksPowerups;
    LevelType currentLevel = LevelType::mineshaft;
    float currentLevelStartHeight = 0;
    engine::TemplateRef levelSwitchBlock;
    float levelDistance = 400;
    engine::TemplateRef mineshaftBackgroundHolder, iceBackgroundHolder, factoryBackgroundHolder;
    float delayBlockCam = 0.75f, delayBlockCamClock = 0.75f;
    float delayBlockSpecial = 1, delayBlockSpecialClock = 0;
    float delayPowerup = 30, delayPowerupClock = 30;
    float delayBlockSizeReset = 30, delayBlockSizeResetClock = 0;
    // A fair start: for this many seconds after the spawner starts, spawns
    // keep out of the column within startSafeHalfWidth of the character (0: off).
    float startSafeTime = 0;
    float startSafeHalfWidth = 1.5f;
    float stackHeight = 0;               // highest landing in this scene
    std::vector<engine::Ref<block>> allBlocks;  // live blocks, in no particular order

    static void fields(engine::Fields<CubesFalling>& f);

    // ---- spawning -----------------------------------------------------------------
    void SpawnBlockCam();
    void SpawnBlockSpecial();
    void SpawnPowerup();
    // Places one spawn at a random x of the spawn area, as a child of this
    // entity; returns it (nullptr for an empty template).
    engine::Entity* spawnWithoutOverlap(const engine::TemplateRef& spawnObj, float spawnHeight);
    engine::Entity* SpawnWeighted(const Table& blocks, float height);
    // A weighted pick; the first row when every weight is 0, nothing (and an
    // error in the log) for an empty table.
    engine::TemplateRef getWeightedBlock(const Table& blocks);

    // ---- the pile -----------------------------------------------------------------
    void UpdateStackHeight(float height);
    // Sets falling again every block at or above `min` that is not sinking in lava.
    void UpdateBlockTransforms(float min);
    void removeBlock(const block& gone);

    // ---- themes ---------------------------------------------------------------------
    void SwitchLevel(float startHeight, LevelType newLevel);
    // The regular and tiled tables of the current theme.
    const Table& standardBlocksOfTheme() const;
    const Table& tiledBlocksOfTheme() const;

    // Drops the avalanche of the game manager (tag "GameManager").
    void AvalanchePowerup();

    void onStart() override;
    void onTick(float dt) override;

private:
    bool characterIsDead() const;
    bool cameraHeight(float& y);
    void tickPowerups(float dt);
    void tickRegularBlocks(float dt, bool dead);
    void tickSpecialBlocks(float dt, bool dead);
    void tickLevelSwitch(float dt);
    void setMusicLevelSelect(int levelSelect);
    void replaceBackground(const engine::TemplateRef& holder);

    // The x of a spawn: anywhere in the spawn area, or during the safe start
    // anywhere in it but the character's column.
    float spawnX();

    bool reportedNoCamera_ = false;
    float age_ = 0;  // game seconds since the spawner started
};
