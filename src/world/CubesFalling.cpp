/*
 * Runs the spawner from one tick: four countdown clocks decide when something falls, the camera's
 * height decides how high, and weighted tables decide what. The spawn routines end in
 * spawnWithoutOverlap, which picks the x. The landed height, fed in through UpdateStackHeight,
 * holds regular blocks back until the camera is above the pile. SwitchLevel changes the current
 * theme, which selects the block tables, and moves the start height from which the next
 * level-switch crate is measured.
 */
#include "world/CubesFalling.hpp"

#include <algorithm>

#include "audio/AudioManagerMusic.hpp"
#include "core/GameManager.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Random.hpp"
#include "player/PlayerController.hpp"
#include "ui/Korvo_UI_Manager.hpp"
#include "world/WeightedPick.hpp"
#include "world/WorldTags.hpp"
#include "world/block.hpp"

namespace {

// Regular blocks fall this far above the camera's middle; special blocks and
// crates twice as far.
constexpr float kRegularSpawnAbove = 16;
constexpr float kHighSpawnAbove = 32;

}  // namespace

void CubesFalling::fields(engine::Fields<CubesFalling>& f) {
    f.field("spawnAreaLeft", &CubesFalling::spawnAreaLeft);
    f.field("spawnAreaRight", &CubesFalling::spawnAreaRight);
    f.field("blocksStandard", &CubesFalling::blocksStandard);
    f.field("blocksStandard_Ice", &CubesFalling::blocksStandard_Ice);
    f.field("blocksStandard_Factory", &CubesFalling::blocksStandard_Factory);
    f.field("blocksTiled", &CubesFalling::blocksTiled);
    f.field("blocksTiled_Ice", &CubesFalling::blocksTiled_Ice);
    f.field("blocksTiled_Factory", &CubesFalling::blocksTiled_Factory);
    f.field("blocksSpecial", &CubesFalling::blocksSpecial);
    f.field("blocksPowerups", &CubesFalling::blocksPowerups);
    f.field("currentLevel", &CubesFalling::currentLevel,
            {{"mineshaft", 0}, {"ice", 1}, {"factory", 2}, {"NumberOfTypes", 3}});
    f.field("currentLevelStartHeight", &CubesFalling::currentLevelStartHeight);
    f.field("levelSwitchBlock", &CubesFalling::levelSwitchBlock);
    f.field("levelDistance", &CubesFalling::levelDistance);
    f.field("mineshaftBackgroundHolder", &CubesFalling::mineshaftBackgroundHolder);
    f.field("iceBackgroundHolder", &CubesFalling::iceBackgroundHolder);
    f.field("factoryBackgroundHolder", &CubesFalling::factoryBackgroundHolder);
    f.field("delayBlockCam", &CubesFalling::delayBlockCam);
    f.field("delayBlockSpecial", &CubesFalling::delayBlockSpecial);
    f.field("delayPowerup", &CubesFalling::delayPowerup);
    f.field("delayBlockSizeReset", &CubesFalling::delayBlockSizeReset);
    f.field("startSafeTime", &CubesFalling::startSafeTime);
    f.field("startSafeHalfWidth", &CubesFalling::startSafeHalfWidth);
    f.op("SpawnBlockCam", &CubesFalling::SpawnBlockCam);
    f.op("SpawnBlockSpecial", &CubesFalling::SpawnBlockSpecial);
    f.op("SpawnPowerup", &CubesFalling::SpawnPowerup);
    f.op("AvalanchePowerup", &CubesFalling::AvalanchePowerup);
}

// ---- clocks -------------------------------------------------------------------------------

void CubesFalling::onStart() {
    // These clocks start from the delay fields, so the first crate and regular block wait a full
    // delay. The special clock is left alone; at its default of 0, a special block is due on the
    // first tick.
    delayPowerupClock = delayPowerup;
    delayBlockCamClock = delayBlockCam;
}

void CubesFalling::onTick(float dt) {
    // Age advances first, so spawns made in this tick are judged against the safe start with the
    // current time. The dead flag is read once and shared by both block clocks.
    age_ += dt;
    tickPowerups(dt);
    const bool dead = characterIsDead();
    tickRegularBlocks(dt, dead);
    tickSpecialBlocks(dt, dead);
    tickLevelSwitch(dt);
}

// Crates keep coming while the character is dead.
void CubesFalling::tickPowerups(float dt) {
    delayPowerupClock -= dt;
    if (delayPowerupClock > 0) return;
    // The next wait varies by half the delay either way: with 30 it lies between 15 and 45
    // seconds.
    delayPowerupClock = delayPowerup + scene().random().range(-delayPowerup / 2, delayPowerup / 2);
    SpawnPowerup();
}

// While the character is dead the clock runs on below 0, so a block falls in
// the first frame after a revival.
void CubesFalling::tickRegularBlocks(float dt, bool dead) {
    delayBlockCamClock -= dt;
    if (dead || delayBlockCamClock > 0) return;
    // Set afresh rather than added to, so a long stretch below 0 yields one block and not a burst
    // of overdue ones.
    delayBlockCamClock = delayBlockCam;
    SpawnBlockCam();
}

void CubesFalling::tickSpecialBlocks(float dt, bool dead) {
    // As with regular blocks, the clock also runs during death, so an overdue special block falls
    // on the first tick after a revival.
    delayBlockSpecialClock -= dt;
    if (dead || delayBlockSpecialClock > 0) return;
    delayBlockSpecialClock = delayBlockSpecial;
    SpawnBlockSpecial();
}

void CubesFalling::tickLevelSwitch(float dt) {
    float cameraY = 0;
    if (!cameraHeight(cameraY) || !(cameraY > currentLevelStartHeight + levelDistance)) return;
    // This clock runs only while the camera is past the level's distance, for example above 400
    // with a start of 0. At its default of 0 the first crate comes at once, then one every
    // delayBlockSizeReset seconds until a switch raises the start height. SwitchLevel leaves the
    // clock alone, so any time left carries over into the next theme.
    delayBlockSizeResetClock -= dt;
    if (delayBlockSizeResetClock > 0) return;
    spawnWithoutOverlap(levelSwitchBlock, cameraY + kRegularSpawnAbove);
    delayBlockSizeResetClock = delayBlockSizeReset;
}

bool CubesFalling::characterIsDead() const {
    const engine::Entity* character = scene().findWithTag(Korvo::worldTags().player);
    // A missing character, or one without a controller, counts as alive, so blocks keep falling.
    if (!character) return false;
    const auto* controller = character->get<PlayerController>();
    return controller && controller->playerIsDead;
}

bool CubesFalling::cameraHeight(float& y) {
    const engine::Entity* camera = scene().findWithTag(Korvo::worldTags().mainCamera);
    if (!camera) {
        // Callers ask on many ticks, so the error is logged only the first time. On failure y is
        // left untouched and the caller must not use it.
        if (!reportedNoCamera_) engine::log::error("CubesFalling: no entity tagged \"MainCamera\"; nothing spawns");
        reportedNoCamera_ = true;
        return false;
    }
    y = camera->position().y;
    return true;
}

// ---- spawning -------------------------------------------------------------------------------

void CubesFalling::SpawnBlockCam() {
    float cameraY = 0;
    // Nothing falls while the highest landing is level with or above the camera. The clock was
    // already restarted by the tick, so a skipped block costs one full delay.
    if (!cameraHeight(cameraY) || !(cameraY > stackHeight)) return;
    spawnWithoutOverlap(getWeightedBlock(standardBlocksOfTheme()), cameraY + kRegularSpawnAbove);
}

void CubesFalling::SpawnBlockSpecial() {
    float cameraY = 0;
    if (!cameraHeight(cameraY)) return;
    spawnWithoutOverlap(getWeightedBlock(blocksSpecial), cameraY + kHighSpawnAbove);
}

void CubesFalling::SpawnPowerup() {
    float cameraY = 0;
    if (!cameraHeight(cameraY)) return;
    spawnWithoutOverlap(getWeightedBlock(blocksPowerups), cameraY + kHighSpawnAbove);
}

// No overlap test here: a block that appears inside another is cleared by the
// blocks' own overlap rule, which removes the upper one.
engine::Entity* CubesFalling::spawnWithoutOverlap(const engine::TemplateRef& spawnObj, float spawnHeight) {
    const float x = spawnX();
    return scene().spawn(spawnObj, {x, spawnHeight, 0}, {}, &entity());
}

// One draw either way: during the safe start the draw is spread over the
// spawn area with the character's column cut out of it.
float CubesFalling::spawnX() {
    engine::Random& random = scene().random();
    const engine::Entity* character = scene().findWithTag(Korvo::worldTags().player);
    if (!(age_ < startSafeTime) || !character) return random.range(spawnAreaLeft, spawnAreaRight);
    const float cx = character->position().x;
    // Clamping cuts off the part of the column outside the spawn area. With an area of -2.2 to
    // 2.2, a half width of 1.5 and the character at 1, the gap runs from -0.5 to 2.2, leaving 1.7
    // on the left and 0 on the right.
    const float gapFrom = std::clamp(cx - startSafeHalfWidth, spawnAreaLeft, spawnAreaRight);
    const float gapTo = std::clamp(cx + startSafeHalfWidth, spawnAreaLeft, spawnAreaRight);
    const float left = gapFrom - spawnAreaLeft, right = spawnAreaRight - gapTo;
    // The column covers the whole area, so there is no free strip to draw from; the spawn then
    // uses the full area instead of being dropped.
    if (left + right <= 0) return random.range(spawnAreaLeft, spawnAreaRight);
    const float u = random.range(0.0f, left + right);
    // The draw is a position along both strips laid end to end. With the character at 0 each strip
    // is 0.7 wide, so 0.5 gives x = -1.7, while 1.0 passes the left strip by 0.3 and gives 1.5 +
    // 0.3 = 1.8.
    return u < left ? spawnAreaLeft + u : gapTo + (u - left);
}

engine::Entity* CubesFalling::SpawnWeighted(const Table& blocks, float height) {
    return spawnWithoutOverlap(getWeightedBlock(blocks), height);
}

engine::TemplateRef CubesFalling::getWeightedBlock(const Table& blocks) {
    if (blocks.empty()) {
        engine::log::error("CubesFalling on \"{}\": a spawn table is empty", entity().name());
        return {};
    }
    const int row = Korvo::drawWeightedRow(blocks, scene().random());
    // A negative row means that no row was drawn; falling back to row 0 needs the table to be
    // non-empty, which the check above ensures.
    return blocks[row < 0 ? 0 : static_cast<size_t>(row)].obj;
}

const CubesFalling::Table& CubesFalling::standardBlocksOfTheme() const {
    // Mineshaft shares the default branch, which also gives NumberOfTypes a valid table.
    switch (currentLevel) {
        case LevelType::factory: return blocksStandard_Factory;
        case LevelType::ice: return blocksStandard_Ice;
        default: return blocksStandard;
    }
}

const CubesFalling::Table& CubesFalling::tiledBlocksOfTheme() const {
    switch (currentLevel) {
        case LevelType::factory: return blocksTiled_Factory;
        case LevelType::ice: return blocksTiled_Ice;
        default: return blocksTiled;
    }
}

// ---- the pile ---------------------------------------------------------------------------------

void CubesFalling::UpdateStackHeight(float height) {
    // Keeps the maximum, so a lower landing does not bring the height down, even after the pile
    // has shrunk.
    if (height > stackHeight) stackHeight = height;
}

void CubesFalling::UpdateBlockTransforms(float min) {
    for (const engine::Ref<block>& ref : allBlocks) {
        // A reference whose block is gone yields null and is skipped, so the list may hold stale
        // entries here.
        block* b = ref.get();
        if (!b || b->startDestroyTimer) continue;
        if (b->entity().position().y >= min) b->wakeToFall();
    }
}

void CubesFalling::removeBlock(const block& gone) {
    // The last entry fills the hole, which avoids shifting the rest but changes the order. Must
    // not run inside a loop over allBlocks, because the list shrinks under it. A block not in the
    // list is ignored.
    auto it = std::find_if(allBlocks.begin(), allBlocks.end(),
                           [&](const engine::Ref<block>& r) { return r == &gone; });
    if (it == allBlocks.end()) return;
    *it = std::move(allBlocks.back());
    allBlocks.pop_back();
}

// ---- themes -----------------------------------------------------------------------------------

void CubesFalling::SwitchLevel(float startHeight, LevelType newLevel) {
    // Measures the next level from here, so tickLevelSwitch stays quiet until the camera has
    // climbed another levelDistance.
    currentLevelStartHeight = startHeight;
    std::vector<LevelType> others;
    // Must be collected before currentLevel changes below, or the theme being left could be picked
    // again.
    for (LevelType theme : {LevelType::mineshaft, LevelType::ice, LevelType::factory})
        if (theme != currentLevel) others.push_back(theme);
    // The upper bound is exclusive: two candidates give index 0 or 1. The draw is made even when
    // newLevel names a theme and the result goes unused.
    const LevelType pick = others[static_cast<size_t>(scene().random().range(0, static_cast<int>(others.size())))];
    currentLevel = newLevel == LevelType::NumberOfTypes ? pick : newLevel;

    struct Look {
        int levelSelect;
        const char* sound;
        const engine::TemplateRef* background;
    };
    // Mineshaft is the starting choice, replaced below for the other two. The music value is the
    // theme's enum value plus 1.
    Look look{1, "event:/Music/Level_Switch_Original", &mineshaftBackgroundHolder};
    if (currentLevel == LevelType::ice) look = {2, "event:/Music/Level_Switch_Ice", &iceBackgroundHolder};
    if (currentLevel == LevelType::factory) look = {3, "event:/Music/Level_Switch_Factory", &factoryBackgroundHolder};

    setMusicLevelSelect(look.levelSelect);
    Korvo::UI::Korvo_UI_Manager::EventSound(scene(), look.sound);
    replaceBackground(*look.background);
}

// The music's "levelSelect" parameter lives on the music component of the
// entity tagged "AudioManager"; a scene without one plays no music to steer.
void CubesFalling::setMusicLevelSelect(int levelSelect) {
    engine::Entity* audio = scene().findWithTag(Korvo::worldTags().audioManager);
    auto* music = audio ? audio->get<Korvo::Audio::AudioManagerMusic>() : nullptr;
    if (music) music->SetLevelSelect(levelSelect);
}

void CubesFalling::replaceBackground(const engine::TemplateRef& holder) {
    // The old holder is looked up before the new one is spawned, so the search cannot return the
    // new one.
    if (engine::Entity* old = scene().findWithTag(Korvo::worldTags().background)) scene().destroy(old);
    const engine::Entity* lava = scene().findWithTag(Korvo::worldTags().lava);
    // The new column starts at the lava's height, or at 0 in a scene without lava.
    scene().spawn(holder, {0, lava ? lava->position().y : 0, 0});
}

void CubesFalling::AvalanchePowerup() {
    engine::Entity* holder = scene().findWithTag(Korvo::worldTags().gameManager);
    // Both the tagged entity and its manager component are needed; lacking either, only a warning
    // is logged.
    auto* manager = holder ? holder->get<Korvo::GameManager>() : nullptr;
    if (manager) manager->Avalanche();
    else engine::log::warn("CubesFalling: no game manager to drop the avalanche");
}
