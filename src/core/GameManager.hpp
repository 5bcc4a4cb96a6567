#pragma once
// The one long-lived keeper of the game's state: the counters of the run in
// progress, the wallet, the powerup stock, the upgrade levels and the powerup
// parameters they give. It closes a run's accounting once when the run's
// character has gone, and notices the character of the next run.
//
// The first GameManager created in the process survives every scene load;
// copies in later scenes remove their own entity. Its entity is named and
// tagged "GameManager" and carries an AnalyticsEventTracker.
#include <string_view>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Sequence.hpp"

class PlayerController;

namespace engine {
class PreferencesStore;
}

namespace Korvo {

class GameManager : public engine::Component {
public:
    // ---- game state of the whole process ------------------------------------------
    static inline engine::Ref<GameManager> instance;
    static inline bool audioManagerMusicExists = false;
    static inline int score = 0;       // height of the run in whole metres
    static inline int highScore = 0;   // best score since the process started
    static inline int lastScore = 0;
    static inline int lastCoins = 0;
    static inline int coins = 0;       // coins of the run in progress
    static inline int coinsTotal = 0;  // in-memory copy of the banked wallet
    static inline int gems = 0;
    static inline bool startNextGameInstantly = false;
    static inline int jetPackPowerups = 0;
    static inline int ghostPowerups = 0;
    static inline int shieldPowerups = 0;
    static inline int magnetPowerups = 0;
    static inline int tntPowerups = 0;
    static inline bool settings_active = false;

    // ---- this manager ------------------------------------------------------------------
    engine::Ref<engine::Entity> player;  // the run's character, or none

    // Tallies of one run and their lifetime totals (not saved).
    int blocksDestroyed = 0, jetPickup = 0, avalanchePickup = 0, magPickup = 0, shieldPickup = 0;
    int blocksDestroyedTotal = 0, jetPickupTotal = 0, avalanchePickupTotal = 0, magPickupTotal = 0,
        shieldPickupTotal = 0;

    // The avalanche dropped at each TNT upgrade level (scene data).
    engine::TemplateRef Avalanche0, Avalanche1, Avalanche2, Avalanche3, Avalanche4, Avalanche5;

    // True between the accounting of one run and the sighting of the next
    // character; true at first, so nothing is accounted before a first run.
    bool gameOver = true;

    // Upgrade levels, 0 to 5.
    int jetUpgrades = 0, shieldUpgrades = 0, magnetUpgrades = 0, TNTUpgrades = 0, ghostUpgrades = 0;

    // Powerup parameters given by the upgrade ladders.
    int jetPackDuration = 0, jetPackSpeed = 0, playerGravity = 0;
    int shieldDuration = 0, shieldUses = 0;
    int magnetDuration = 0, magnetRange = 0;
    int GhostDuration = 0;

    static void fields(engine::Fields<GameManager>& f);

    // ---- operations ----------------------------------------------------------------------
    // Saves the five upgrade levels and gives the character the current parameters.
    void Upgrade();
    // Stores `_score` as "HighestReach" when it beats the stored best.
    void HighScore(int _score);
    static void AddGems(int addedGems);
    static void subtractGems(int subtractedGems);
    static void AddJetPowerup();
    static void AddShieldPowerup();
    static void AddGhostPowerup();
    static void AddTntPowerup();
    static void AddMagnetPowerup();
    // Hands the run's coins and height to the display.
    static void CoinAndScorePass();
    // Drops the avalanche of the current TNT level above the screen.
    void Avalanche();
    void StartGame() {}
    // Waits 0.05 game seconds, then loads "MainLevel".
    engine::Sequence Death_Wait();

    // A counter of the game state or of this manager by its field name
    // ("coins", "blocksDestroyedTotal", ...), for analytics parameters.
    bool counter(std::string_view name, int& out) const;

    // Puts the process-wide game state back to its values at process start,
    // for programs that run several games in one process (tests, benchmarks).
    static void resetProcessState();

    void onCreate() override;
    void onStart() override;
    void onTick(float dt) override;

private:
    struct LadderStep {
        int level;
        void (GameManager::*set)(int);
        int value;
    };

    void loadProfile();
    void applyUpgradeLadders();
    void climbLadder(const LadderStep* steps, int count, int level);
    void closeRun();
    void followScore(float height);
    PlayerController* controller() const;
    static engine::PreferencesStore* profile(const char* what);

    // Each sets the manager's parameter and at once the character's.
    void setShieldDuration(int v);
    void setShieldUses(int v);
    void setJetPackDuration(int v);
    void setJetPackSpeed(int v);
    void setPlayerGravity(int v);
    void setMagnetDuration(int v);
    void setMagnetRange(int v);
    void setGhostDuration(int v);
};

}  // namespace Korvo
