/*
 * Keeps score, coins, gems, upgrade levels and powerup stocks while characters and scenes come and
 * go. At the start the saved levels are read and turned into durations, speeds and uses, which the
 * setters also hand to the character in play. Each tick raises the score from the character's
 * height or, once the character is gone, closes the run a single time and looks for the next one.
 * Gem and stock changes go to memory first, then to the store of the surviving manager. A closed
 * run is reported by the tracker on the same entity, which reads its figures back through the
 * counters by name.
 */
#include "core/GameManager.hpp"

#include <algorithm>
#include <iterator>

#include "core/AnalyticsEventTracker.hpp"
#include "core/ProfileKeys.hpp"
#include "core/ProfileRows.hpp"
#include "core/SaturatingInt.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Rounding.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "player/PlayerController.hpp"
#include "ui/Korvo_UI_Manager.hpp"

namespace Korvo {

namespace {
// Built on first use and then shared, so the tag does not depend on the order in which static
// objects of different files are set up.
const engine::Tag& playerTag() {
    static const engine::Tag tag("Player");
    return tag;
}
const engine::Tag& mainCameraTag() {
    static const engine::Tag tag("MainCamera");
    return tag;
}
}  // namespace

void GameManager::fields(engine::Fields<GameManager>& f) {
    f.field("Avalanche0", &GameManager::Avalanche0);
    f.field("Avalanche1", &GameManager::Avalanche1);
    f.field("Avalanche2", &GameManager::Avalanche2);
    f.field("Avalanche3", &GameManager::Avalanche3);
    f.field("Avalanche4", &GameManager::Avalanche4);
    f.field("Avalanche5", &GameManager::Avalanche5);
    f.op("Upgrade", &GameManager::Upgrade);
    f.op("StartGame", &GameManager::StartGame);
    f.op("Avalanche", &GameManager::Avalanche);
}

// ---- life ---------------------------------------------------------------------------------

void GameManager::onCreate() {
    player = scene().findWithTag(playerTag());
    // A loaded scene can bring a manager of its own. The one already alive stays, and the
    // newcomer's whole entity is destroyed before it can take over the instance or be kept across
    // loads.
    if (instance.alive() && instance.get() != this) {
        scene().destroy(entity());
        return;
    }
    instance = this;
    entity().keepAcrossLoads();
}

void GameManager::onStart() {
    // The levels have to be read before the ladders are climbed, because climbLadder compares its
    // rows with them.
    loadProfile();
    applyUpgradeLadders();
}

void GameManager::onTick(float) {
    if (!player.alive()) {
        // gameOver lets a run close once, however many ticks pass before another character
        // appears. Without it the next tick would send the event again and overwrite lastCoins
        // with 0.
        if (!gameOver) closeRun();
        engine::Entity* next = scene().findWithTag(playerTag());
        if (!next) return;
        player = next;
        // Cleared here and not in closeRun, so the finished run's score stays readable until the
        // next character is found.
        score = 0;
        gameOver = false;
        return;
    }
    followScore(player->position().y);
    gameOver = false;
}

void GameManager::followScore(float height) {
    // Only a height above the score counts, so falling never lowers it. The comparison is in
    // double because a float cannot hold every large int, and its negated form also turns away a
    // NaN height.
    if (!(static_cast<double>(height) > static_cast<double>(score))) return;
    // A height of 7.4 gives 7, and passes the test again next tick with the same result; 7.6 gives
    // 8, and then nothing changes until the character is above 8.
    score = engine::roundToInt(height);
    HighScore(score);
    // A new run that has only reached 0.3 rounds to 0 and must not wipe out the last run's score.
    if (score != 0) lastScore = score;
    if (score > highScore) highScore = score;
}

// The order matters: totals first, then the event, then the clearing. With coinsTotal at 100 and
// coins at 12, the event can read 112 and 12; clearing earlier would report 0 coins. lastCoins
// moves on after the event, which therefore still sees the figure of the run before.
void GameManager::closeRun() {
    coinsTotal = saturatingAdd(coinsTotal, coins);
    blocksDestroyedTotal = saturatingAdd(blocksDestroyedTotal, blocksDestroyed);
    jetPickupTotal = saturatingAdd(jetPickupTotal, jetPickup);
    avalanchePickupTotal = saturatingAdd(avalanchePickupTotal, avalanchePickup);
    magPickupTotal = saturatingAdd(magPickupTotal, magPickup);
    shieldPickupTotal = saturatingAdd(shieldPickupTotal, shieldPickup);
    if (auto* tracker = entity().get<AnalyticsEventTracker>()) tracker->Trigger();
    else engine::log::error("GameManager: no AnalyticsEventTracker on \"{}\"; the end of the run is not reported",
                            entity().name());
    lastCoins = coins;
    coins = 0;
    blocksDestroyed = jetPickup = avalanchePickup = magPickup = shieldPickup = 0;
    gameOver = true;
}

// ---- the saved profile --------------------------------------------------------------------

void GameManager::loadProfile() {
    readProfile(scene().store(), {
        {ProfileKeys::JetPackUpgrades, &jetUpgrades},
        {ProfileKeys::MagnetUpgrades, &magnetUpgrades},
        {ProfileKeys::TNTUpgrades, &TNTUpgrades},
        {ProfileKeys::ShieldUpgrades, &shieldUpgrades},
        {ProfileKeys::GhostUpgrades, &ghostUpgrades},
        {ProfileKeys::Gems, &gems},
        {ProfileKeys::JetPackPowerups, &jetPackPowerups},
        {ProfileKeys::GhostPowerups, &ghostPowerups},
        {ProfileKeys::TntPowerups, &tntPowerups},
        {ProfileKeys::MagnetPowerups, &magnetPowerups},
        {ProfileKeys::ShieldPowerups, &shieldPowerups},
    });
}

// Turns each saved level into parameter values by replaying every row up to that level. Shield
// level 2 sets duration 15 and uses 1, then duration 30, then uses 2, and so ends with 30 and 2.
void GameManager::applyUpgradeLadders() {
    // Each row: from which level on the assignment applies. Rows of one level
    // are applied in the order listed, lower levels first.
    static const LadderStep shield[] = {
        {0, &GameManager::setShieldDuration, 15}, {0, &GameManager::setShieldUses, 1},
        {1, &GameManager::setShieldDuration, 30}, {2, &GameManager::setShieldUses, 2},
        {3, &GameManager::setShieldDuration, 60}, {4, &GameManager::setShieldUses, 3},
        {5, &GameManager::setShieldDuration, 999999999},
    };
    // At level 4 the duration goes 5, 7 and the speed 11, 15, 20, so the character gets 7 and 20;
    // duration 10 needs level 5.
    static const LadderStep jetpack[] = {
        {0, &GameManager::setJetPackDuration, 5}, {0, &GameManager::setJetPackSpeed, 11},
        {0, &GameManager::setPlayerGravity, 1},   {1, &GameManager::setJetPackDuration, 7},
        {2, &GameManager::setJetPackSpeed, 15},   {3, &GameManager::setPlayerGravity, 1},
        {4, &GameManager::setJetPackSpeed, 20},   {5, &GameManager::setJetPackDuration, 10},
    };
    static const LadderStep magnet[] = {
        {0, &GameManager::setMagnetDuration, 7},  {0, &GameManager::setMagnetRange, 10},
        {1, &GameManager::setMagnetDuration, 10}, {2, &GameManager::setMagnetRange, 20},
        {3, &GameManager::setMagnetDuration, 30}, {4, &GameManager::setMagnetRange, 999999999},
        {5, &GameManager::setMagnetDuration, 60},
    };
    // One parameter only, so just the last row reached counts: level 2 passes 4 and 6 and ends at
    // 9.
    static const LadderStep ghost[] = {
        {0, &GameManager::setGhostDuration, 4},  {1, &GameManager::setGhostDuration, 6},
        {2, &GameManager::setGhostDuration, 9},  {3, &GameManager::setGhostDuration, 12},
        {4, &GameManager::setGhostDuration, 15}, {5, &GameManager::setGhostDuration, 20},
    };
    climbLadder(shield, static_cast<int>(std::size(shield)), shieldUpgrades);
    climbLadder(jetpack, static_cast<int>(std::size(jetpack)), jetUpgrades);
    climbLadder(magnet, static_cast<int>(std::size(magnet)), magnetUpgrades);
    climbLadder(ghost, static_cast<int>(std::size(ghost)), ghostUpgrades);
}

// A negative level leaves the parameters alone; a level above 5 climbs the whole ladder.
void GameManager::climbLadder(const LadderStep* steps, int count, int level) {
    if (level < 0) return;
    // The walk does not stop early, and a later row overwrites an earlier one for the same
    // parameter, so the rows of a parameter must stay sorted by level.
    for (int i = 0; i < count; ++i)
        if (steps[i].level <= level) (this->*steps[i].set)(steps[i].value);
}

void GameManager::Upgrade() {
    // Saving comes before the look for a character, so the levels are kept even when nobody is in
    // play.
    engine::PreferencesStore& store = scene().store();
    store.setInt(ProfileKeys::JetPackUpgrades, jetUpgrades);
    store.setInt(ProfileKeys::MagnetUpgrades, magnetUpgrades);
    store.setInt(ProfileKeys::TNTUpgrades, TNTUpgrades);
    store.setInt(ProfileKeys::ShieldUpgrades, shieldUpgrades);
    store.setInt(ProfileKeys::GhostUpgrades, ghostUpgrades);

    PlayerController* c = controller();
    if (!c) return;  // the next character takes the values at its start
    // A value of zero or less counts as not set and leaves the character's own figure in place.
    if (jetPackDuration > 0) c->jetpackDuration = static_cast<float>(jetPackDuration);
    if (jetPackSpeed > 0) c->jetpackMaxSpeed = static_cast<float>(jetPackSpeed);
    if (playerGravity > 0) c->jetpackGravity = static_cast<float>(playerGravity);
    if (shieldUses > 0) c->shieldUses = shieldUses;
    if (shieldDuration > 0) c->shieldDuration = static_cast<float>(shieldDuration);
    if (magnetDuration > 0) c->coinMagDuration = static_cast<float>(magnetDuration);
    if (ghostUpgrades > 0) c->ghostDuration = static_cast<float>(GhostDuration);
}

void GameManager::HighScore(int _score) {
    engine::PreferencesStore& store = scene().store();
    // The store is written only for a new record; an equal score writes nothing. With no record
    // saved the comparison is with 0.
    if (store.getInt(ProfileKeys::HighestReach, 0) < _score) store.setInt(ProfileKeys::HighestReach, _score);
}

// The class-wide operations save through the surviving manager's scene.
engine::PreferencesStore* GameManager::profile(const char* what) {
    // On null the callers skip the save, but their change in memory stands.
    if (instance.alive()) return &instance->scene().store();
    engine::log::error("GameManager: no game manager to save {}", what);
    return nullptr;
}

void GameManager::AddGems(int addedGems) {
    gems = saturatingAdd(gems, addedGems);
    engine::PreferencesStore* store = profile("gems");
    if (!store) return;
    store->setInt(ProfileKeys::Gems, gems);
    engine::log::info("Gem count (playerPrefs){}", store->getInt(ProfileKeys::Gems, 0));
    engine::log::info("Gem count (GameManager){}", gems);
}

void GameManager::subtractGems(int subtractedGems) {
    gems = saturatingSub(gems, subtractedGems);
    if (engine::PreferencesStore* store = profile("gems")) store->setInt(ProfileKeys::Gems, gems);
}

namespace {
// Writes the whole new count, not the step of one, so the saved figure matches memory again even
// if an earlier save was skipped.
void addOneTo(int& stock, std::string_view key, engine::PreferencesStore* store) {
    stock = saturatingAdd(stock, 1);
    if (store) store->setInt(key, stock);
}
}  // namespace

void GameManager::AddJetPowerup() { addOneTo(jetPackPowerups, ProfileKeys::JetPackPowerups, profile("jetpack stock")); }
void GameManager::AddShieldPowerup() { addOneTo(shieldPowerups, ProfileKeys::ShieldPowerups, profile("shield stock")); }
void GameManager::AddTntPowerup() { addOneTo(tntPowerups, ProfileKeys::TntPowerups, profile("TNT stock")); }
void GameManager::AddMagnetPowerup() { addOneTo(magnetPowerups, ProfileKeys::MagnetPowerups, profile("magnet stock")); }
void GameManager::AddGhostPowerup() {
    addOneTo(ghostPowerups, ProfileKeys::GhostPowerups, profile("ghost stock"));
    engine::log::info("Ghost powerups: {}", ghostPowerups);
}

void GameManager::CoinAndScorePass() {
    // Has to run before closeRun sets coins to 0 and before a new character resets the score, or
    // the screen is handed zeros.
    UI::Korvo_UI_Manager::newCoins = coins;
    UI::Korvo_UI_Manager::climbedDistance = score;
}

// ---- the avalanche -------------------------------------------------------------------------

void GameManager::Avalanche() {
    const engine::TemplateRef* byLevel[] = {&Avalanche0, &Avalanche1, &Avalanche2,
                                            &Avalanche3, &Avalanche4, &Avalanche5};
    // Guards the array index below: the table has entries for levels 0 to 5 only, and any other
    // level drops nothing.
    if (TNTUpgrades < 0 || TNTUpgrades > 5) return;
    const engine::TemplateRef& avalanche = *byLevel[TNTUpgrades];
    if (!avalanche) {
        engine::log::warn("GameManager: no avalanche template for TNT level {}", TNTUpgrades);
        return;
    }
    engine::Entity* camera = scene().findWithTag(mainCameraTag());
    if (!camera) {
        engine::log::error("GameManager: no main camera to drop the avalanche above");
        return;
    }
    // Dropped 16 units above the camera, at x 0 whatever the camera's own x: a camera at height 40
    // puts it at 56.
    scene().spawn(avalanche, {0, camera->position().y + 16, 0});
}

engine::Sequence GameManager::Death_Wait() {
    // A sequence that resumes after the pause. The manager outlives the load that follows, because
    // onCreate kept its entity.
    co_await engine::WaitSeconds{0.05f};
    scene().loadScene("MainLevel");
}

// ---- parameters ----------------------------------------------------------------------------

PlayerController* GameManager::controller() const {
    // Looked up at every call, since the character can be destroyed between two of them. Callers
    // must expect null, both for no character and for one without a PlayerController.
    engine::Entity* p = player.get();
    return p ? p->get<PlayerController>() : nullptr;
}

// Like the setters below, stores the value even with no character in play. The top shield value,
// 999999999, becomes 1000000000 as a float, over thirty years in seconds, so in practice it does
// not run out.
void GameManager::setShieldDuration(int v) {
    shieldDuration = v;
    if (auto* c = controller()) c->shieldDuration = static_cast<float>(v);
}
void GameManager::setShieldUses(int v) {
    shieldUses = v;
    if (auto* c = controller()) c->shieldUses = v;
}
void GameManager::setJetPackDuration(int v) {
    jetPackDuration = v;
    if (auto* c = controller()) c->jetpackDuration = static_cast<float>(v);
}
void GameManager::setJetPackSpeed(int v) {
    jetPackSpeed = v;
    if (auto* c = controller()) c->jetpackMaxSpeed = static_cast<float>(v);
}
void GameManager::setPlayerGravity(int v) {
    playerGravity = v;
    if (auto* c = controller()) c->jetpackGravity = static_cast<float>(v);
}
void GameManager::setMagnetDuration(int v) {
    magnetDuration = v;
    if (auto* c = controller()) c->coinMagDuration = static_cast<float>(v);
}
void GameManager::setMagnetRange(int v) {
    magnetRange = v;
    if (auto* c = controller()) c->magnetRange = v;
}
void GameManager::setGhostDuration(int v) {
    GhostDuration = v;
    if (auto* c = controller()) c->ghostDuration = static_cast<float>(v);
}

// ---- counters by name ---------------------------------------------------------------------

bool GameManager::counter(std::string_view name, int& out) const {
    // Two tables, because these figures are reached by plain pointer, while those in the second
    // are members of this object and need a member pointer. A counter must be listed in one of
    // them before scene data can name it.
    struct Shared { std::string_view name; const int* value; };
    const Shared shared[] = {
        {"score", &score}, {"highScore", &highScore}, {"lastScore", &lastScore}, {"lastCoins", &lastCoins},
        {"coins", &coins}, {"coinsTotal", &coinsTotal}, {"gems", &gems},
    };
    struct Own { std::string_view name; int GameManager::*value; };
    static const Own own[] = {
        {"blocksDestroyed", &GameManager::blocksDestroyed},
        {"jetPickup", &GameManager::jetPickup},
        {"avalanchePickup", &GameManager::avalanchePickup},
        {"magPickup", &GameManager::magPickup},
        {"shieldPickup", &GameManager::shieldPickup},
        {"blocksDestroyedTotal", &GameManager::blocksDestroyedTotal},
        {"jetPickupTotal", &GameManager::jetPickupTotal},
        {"avalanchePickupTotal", &GameManager::avalanchePickupTotal},
        {"magPickupTotal", &GameManager::magPickupTotal},
        {"shieldPickupTotal", &GameManager::shieldPickupTotal},
    };
    for (const Shared& s : shared)
        if (s.name == name) { out = *s.value; return true; }
    for (const Own& o : own)
        if (o.name == name) { out = this->*o.value; return true; }
    // An unknown name leaves `out` untouched; the tracker relies on this false to warn at the
    // start and to drop the parameter.
    return false;
}

void GameManager::resetProcessState() {
    // With the instance cleared, the next manager created becomes the surviving one. The saved
    // profile is not touched, so gems and stocks return when that manager loads it.
    instance.reset();
    audioManagerMusicExists = false;
    score = highScore = lastScore = lastCoins = coins = coinsTotal = gems = 0;
    startNextGameInstantly = false;
    jetPackPowerups = ghostPowerups = shieldPowerups = magnetPowerups = tntPowerups = 0;
    settings_active = false;
}

}  // namespace Korvo
