// What the controller takes over when it starts: the body's gravity, the
// ghost's model parts, the scene's references, and the powerup parameters of
// the upgrades bought so far.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Camera.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "player/PlayerFixture.hpp"

using player_test::characterJson;
using player_test::kCamera;
using player_test::kOverlay;
using player_test::PlayerFixture;

namespace {

const std::string kManager = R"({ "name": "GameManager", "tag": "GameManager", "components": [
    { "type": "GameManager" }, { "type": "AnalyticsEventTracker" } ] })";

using PlayerSetup = PlayerFixture;

TEST_F(PlayerSetup, TheControllerTakesOverGravityAndFindsWhatItUses) {
    load();
    EXPECT_EQ(body().gravityScale(), 0);
    ASSERT_EQ(pc().ghost_objects.size(), 1u);
    EXPECT_EQ(pc().ghost_objects[0].get(), &t.entity("Player/Model"));
    EXPECT_EQ(&pc().MainCamera->entity(), &t.entity("Camera"));
    EXPECT_EQ(pc().em.get(), pc().jetpack_PART.get());
    EXPECT_TRUE(t.log().contains(engine::log::Level::Error, "No AudioManager found in scene"));
}

TEST_F(PlayerSetup, WithAClipPlayerInTheSceneNothingIsLogged) {
    load({R"({ "name": "AudioManager", "tag": "AudioManager", "components": [ { "type": "AudioManager" } ] })"});
    EXPECT_FALSE(t.log().contains("No AudioManager found in scene"));
}

// The game manager outlives the scene it started in; a character of a later
// scene takes the parameters of every upgrade bought, and keeps its own for
// powerups at level 0 or with a level the manager could not use.
TEST_F(PlayerSetup, ANewCharacterTakesTheParametersOfBoughtUpgrades) {
    struct Case {
        int level;
        float jetpackMaxSpeed, coinMagDuration, ghostDuration, shieldDuration;
        int shieldUses, magnetRange;
    };
    const PlayerController own;
    const Case cases[] = {
        {0, own.jetpackMaxSpeed, own.coinMagDuration, own.ghostDuration, own.shieldDuration, own.shieldUses,
         own.magnetRange},
        {2, 15, 10, 9, 30, 2, 20},
        {-1, own.jetpackMaxSpeed, own.coinMagDuration, own.ghostDuration, own.shieldDuration, own.shieldUses,
         own.magnetRange},
    };
    for (const Case& c : cases) {
        Korvo::GameManager::resetProcessState();
        quimbly::test::TestGame game;
        for (const char* key : {"ShieldUpgrades", "JetPackUpgrades", "MagnetUpgrades", "GhostUpgrades"})
            game.store().setInt(key, c.level);
        game.loadInline(R"({ "entities": [)" + kManager + "] }");
        game.frames(1);
        game.loadInline(R"({ "entities": [)" + kCamera + "," + kOverlay + "," + characterJson() + "] }");
        game.scene().runStarts();
        const PlayerController& pc = game.component<PlayerController>("Player");
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(pc.jetpackMaxSpeed, c.jetpackMaxSpeed);
        EXPECT_EQ(pc.coinMagDuration, c.coinMagDuration);
        EXPECT_EQ(pc.ghostDuration, c.ghostDuration);
        EXPECT_EQ(pc.shieldDuration, c.shieldDuration);
        EXPECT_EQ(pc.shieldUses, c.shieldUses);
        EXPECT_EQ(pc.magnetRange, c.magnetRange);
    }
}

}  // namespace
