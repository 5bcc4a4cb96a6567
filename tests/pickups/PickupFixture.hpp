#pragma once
// The pickups' tests share one scene: the game manager, the spawner, the
// camera and the character standing on a floor, and pickup templates of
// every kind that float where they are put (no gravity) unless a test asks.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/GameManager.hpp"
#include "pickups/Pickup.hpp"
#include "platform/physics/Body.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "player/PlayerController.hpp"
#include "player/PlayerFixture.hpp"
#include "support/SoundLog.hpp"
#include "ui/Korvo_UI_Manager.hpp"
#include "world/CubesFalling.hpp"
#include "world/WorldTestSupport.hpp"

namespace pickup_test {

inline const std::string kManager = R"({ "name": "GameManager", "tag": "GameManager", "components": [
    { "type": "GameManager", "Avalanche0": "#templates/rockfall" }, { "type": "AnalyticsEventTracker" } ] })";
inline const std::string kLevelManager = R"({ "name": "LevelManager", "tag": "LevelManager", "components": [
    { "type": "CubesFalling", "delayBlockCam": 1000, "delayBlockSpecial": 1000, "delayPowerup": 1000,
      "blocksStandard": [ { "obj": null, "weight": 1 } ], "blocksSpecial": [ { "obj": null, "weight": 1 } ],
      "blocksPowerups": [ { "obj": null, "weight": 1 } ],
      "mineshaftBackgroundHolder": "#templates/background", "iceBackgroundHolder": "#templates/background",
      "factoryBackgroundHolder": "#templates/background" },
    { "type": "ActiveMutators" } ] })";
inline const std::string kFloor = R"({ "name": "Floor", "tag": "block", "position": [0, -0.5], "scale": [20, 1],
    "components": [ { "type": "Body", "kind": "static" }, { "type": "BoxCollider" } ] })";
inline const std::string kLava = R"({ "name": "Lava", "tag": "lava", "position": [0, -30],
    "components": [ { "type": "Body", "kind": "kinematic" }, { "type": "BoxCollider", "size": [20, 2], "sensor": true } ] })";

// A pickup of `kind` with a 0.4 x 0.4 sensor; `fields` adds Pickup fields.
inline std::string pickupJson(const std::string& kind, const std::string& fields = "", float gravity = 0) {
    return R"({ "name": "Pickup", "components": [
        { "type": "Body", "kind": "dynamic", "gravityScale": )" + std::to_string(gravity) + R"( },
        { "type": "BoxCollider", "size": [0.4, 0.4], "sensor": true },
        { "type": "Pickup", "pickupType": ")" + kind + "\"" + fields + " } ] }";
}

// One game of that scene; a table of cases makes a fresh one for each case.
class PickupWorld {
public:
    PickupWorld() {
        Korvo::GameManager::resetProcessState();
        Korvo::UI::Korvo_UI_Manager::resetProcessState();
    }

    // The character stands at (0, 0.5) on the floor; `extra` entities join.
    void load(std::initializer_list<std::string> extra = {kManager, kLevelManager},
              const std::string& pickupFields = "", float gravity = 0) {
        std::string list = player_test::kCamera + "," + player_test::kOverlay + "," + kFloor + "," + kLava + "," +
                           player_test::characterJson();
        for (const std::string& e : extra) list += "," + e;
        std::vector<std::pair<std::string, std::string>> templates = {
            {"templates/rockfall", R"({ "name": "Rockfall" })"},
            {"templates/background", R"({ "name": "Background", "tag": "Background" })"}};
        for (const char* kind : {"coin", "levelSwitch", "jetpack", "avalanche", "coinMag", "shield", "ghost"})
            templates.emplace_back(std::string("templates/") + kind, pickupJson(kind, pickupFields, gravity));
        t.loadInline(R"({ "entities": [)" + list + "] }", templates);
        t.frames(1);
    }

    // A pickup of that kind spawned at (x, y), started.
    engine::Ref<Pickup> place(const std::string& kind, float x, float y) {
        engine::Entity* e = t.scene().spawn(t.scene().source()->findTemplate("templates/" + kind), {x, y, 0});
        t.scene().runStarts();
        return e->get<Pickup>();
    }
    // Moves the character's body and entity to (x, y).
    void moveCharacterTo(float x, float y) { t.entity("Player").setPosition({x, y, 0}); }

    PlayerController& pc() { return t.component<PlayerController>("Player"); }
    Korvo::GameManager& manager() { return *Korvo::GameManager::instance.get(); }
    CubesFalling& spawner() { return t.component<CubesFalling>("LevelManager"); }
    static bool gone(const engine::Ref<Pickup>& p) { return !p.alive(); }

    quimbly::test::TestGame t;
    quimbly::test::SoundLog sounds{t,
                                   {"event:/General SFX/Coin", "event:/General SFX/Powerup SFX/TNT",
                                    "event:/Music/Level_Switch_Original", "event:/Music/Level_Switch_Ice",
                                    "event:/Music/Level_Switch_Factory"},
                                   quimbly::test::SoundLog::Music::With};
};

}  // namespace pickup_test

namespace pickup_test {
class PickupFixture : public ::testing::Test, public PickupWorld {};
}  // namespace pickup_test
