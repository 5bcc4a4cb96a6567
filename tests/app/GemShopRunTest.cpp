// The gem shop played through the program with the test store, as a player
// taps it: the starter bundle bought in the store's dialog, a gem spent on a
// shield, the shield counted in the run's inventory slot and used there, and
// what the profile holds afterwards. The taps are a recording replayed
// headless; where they land comes from the real layout of the main level.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameManager.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/StoreDialog.hpp"
#include "platform/ui/UiTree.hpp"
#include "support/ProgramRun.hpp"
#include "support/TestGame.hpp"

using quimbly::test::runQuimbly;
using quimbly::test::statsLine;

namespace {

constexpr float kFrame = 1.0f / 60;

// Screen points of the buttons the scenario taps, from the real main level.
struct Layout {
    engine::Vec2 gemsStop, homeStop, bundle, boostsTab, shieldBoost, start, shieldSlot, dialogBuy;
};

// The entity at a path of names below the scene's roots, active or not.
const engine::Entity* at(engine::Scene& scene, const std::vector<std::string>& path) {
    const engine::Entity* e = nullptr;
    for (const engine::Entity* root : scene.roots())
        if (root->name() == path.front() && root->parent() == nullptr) e = root;
    for (size_t i = 1; e && i < path.size(); ++i) {
        const engine::Entity* next = nullptr;
        for (const engine::Entity* child : e->children())
            if (child->name() == path[i]) next = child;
        e = next;
    }
    return e;
}

Layout realLayout() {
    quimbly::test::TestGame t;
    t.loadDataScene("MainLevel");
    const engine::Vec2 screen{static_cast<float>(t.inputState().screenWidth()),
                              static_cast<float>(t.inputState().screenHeight())};
    auto centre = [&](const std::vector<std::string>& path) {
        const engine::Entity* e = at(t.scene(), path);
        EXPECT_NE(e, nullptr) << path.back();
        const auto box = e ? engine::screenBoxOf(*e, screen) : std::nullopt;
        EXPECT_TRUE(box.has_value()) << path.back();
        return box ? box->rect.center() : engine::Vec2{};
    };
    Layout l;
    l.gemsStop = centre({"MenuCanvas", "Stops", "GemButton"});
    l.homeStop = centre({"MenuCanvas", "Stops", "HomeButton"});
    l.bundle = centre({"MenuCanvas", "GemUI", "Packs", "Bundle"});
    l.boostsTab = centre({"MenuCanvas", "GemUI", "Packs", "BoostsTab"});
    l.shieldBoost = centre({"MenuCanvas", "GemUI", "Boosts", "Shield"});
    l.start = centre({"MenuCanvas", "Start"});
    l.shieldSlot = centre({"Canvas", "Inventory", "ShieldSlot"});
    l.dialogBuy = engine::CanvasFit::of(engine::StandInScreen::kCanvas, screen).toScreen(engine::StoreDialog::kBuy.center());
    Korvo::GameManager::resetProcessState();
    return l;
}

// A recording of taps, each followed by frames for what it opens.
class Taps {
public:
    Taps& wait(int frames) {
        for (int i = 0; i < frames; ++i) frames_.push_back("[" + std::to_string(kFrame) + ", []]");
        return *this;
    }
    Taps& tap(engine::Vec2 p, int thenWait) {
        const std::string at = std::to_string(p.x) + ", " + std::to_string(p.y) + ", 0";
        frames_.push_back("[" + std::to_string(kFrame) + R"(, [["touchBegin", 5, "", )" + at + "]]]");
        frames_.push_back("[" + std::to_string(kFrame) + R"(, [["touchEnd", 5, "", )" + at + "]]]");
        return wait(thenWait);
    }
    size_t frames() const { return frames_.size(); }
    void save(const std::string& path) const {
        std::ofstream out(path);
        out << R"({"format": "quimbly-recording", "version": 1, "seed": 7, "scene": "MainLevel", "theme": "", "frames": [)";
        for (size_t i = 0; i < frames_.size(); ++i) out << (i ? ", " : "") << frames_[i];
        out << "]}\n";
    }

private:
    std::vector<std::string> frames_;
};

class GemShopProgram : public quimbly::test::ProgramFolder {
protected:
    std::string dump(const std::string& profile) {
        const quimbly::test::ProgramRun r = runQuimbly("--profile-dump " + profileArg(profile));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return r.output;
    }
};

TEST_F(GemShopProgram, TheStarterBundleAndAShieldBoughtInTheMenuAreCountedInTheRunAndUsedThere) {
    const Layout l = realLayout();
    Taps taps;
    taps.wait(10)
        .tap(l.gemsStop, 40)
        .tap(l.bundle, 10)
        .tap(l.dialogBuy, 20)
        .tap(l.boostsTab, 10)
        .tap(l.shieldBoost, 10)
        .tap(l.homeStop, 60)
        .tap(l.start, 90);
    const size_t inRun = taps.frames();
    taps.tap(l.shieldSlot, 30);
    const std::string recording = (dir_ / "shop.json").string();
    taps.save(recording);

    // Up to the run, then on through the tap on the shield slot: each on a fresh profile.
    const quimbly::test::ProgramRun toRun = runQuimbly("--headless --test-store --menu --stats --replay " + recording +
                                                       " --frames " + std::to_string(inRun) + " " + profileArg("a.sqlite3"));
    ASSERT_EQ(toRun.exitCode, 0) << toRun.output;
    EXPECT_EQ(statsLine(toRun.output, "gems"), "9") << toRun.output;
    EXPECT_EQ(statsLine(toRun.output, "stock"), "jetpack 1, shield 2, ghost 1, tnt 1, magnet 1");
    EXPECT_NE(statsLine(toRun.output, "inventory shown").find("ShieldSlot 2"), std::string::npos) << toRun.output;
    EXPECT_EQ(statsLine(toRun.output, "player shielded"), "no");
    EXPECT_NE(toRun.output.find("ProcessPurchase: PASS. Product: 'starterbundle'"), std::string::npos);

    const quimbly::test::ProgramRun used =
        runQuimbly("--headless --test-store --menu --stats --replay " + recording + " " + profileArg("b.sqlite3"));
    ASSERT_EQ(used.exitCode, 0) << used.output;
    EXPECT_EQ(statsLine(used.output, "items spent"), "1") << used.output;
    EXPECT_EQ(statsLine(used.output, "player shielded"), "yes");
    EXPECT_NE(statsLine(used.output, "inventory shown").find("ShieldSlot 1"), std::string::npos) << used.output;

    const std::string profile = dump("b.sqlite3");
    for (const char* line : {"Gems (int): 9", "ShieldPowerups (int): 1", "JetPackPowerups (int): 1",
                             "GhostPowerups (int): 1", "TntPowerups (int): 1", "MagnetPowerups (int): 1",
                             "JetPackUpgrades (int): 2", "MagnetUpgrades (int): 2", "ShieldUpgrades (int): 2",
                             "TNTUpgrades (int): 2", "GhostUpgrades (int): 2"})
        EXPECT_NE(profile.find(line), std::string::npos) << line << " in\n" << profile;
    EXPECT_NE(profile.find("Purchase:test-"), std::string::npos) << "the purchase's transaction is kept with the grant";
}

// Without --test-store there is no store: the packs cannot be bought, and the
// gems already owned still buy boosts.
TEST_F(GemShopProgram, WithoutAStoreThePacksBuyNothingAndGemsStillBuyBoosts) {
    const Layout l = realLayout();
    Taps taps;
    taps.wait(10).tap(l.gemsStop, 40).tap(l.bundle, 10).tap(l.dialogBuy, 10).tap(l.boostsTab, 10).tap(l.shieldBoost, 10);
    const std::string recording = (dir_ / "shop.json").string();
    taps.save(recording);
    engine::PreferencesStore(profilePath()).setInt("Gems", 2);  // two gems to begin with
    const quimbly::test::ProgramRun r =
        runQuimbly("--headless --menu --stats --replay " + recording + " " + profileArg());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(statsLine(r.output, "gems"), "1");
    EXPECT_EQ(statsLine(r.output, "stock"), "jetpack 0, shield 1, ghost 0, tnt 0, magnet 0");
    EXPECT_NE(r.output.find("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"), std::string::npos);
    EXPECT_EQ(r.output.find("Purchasing product"), std::string::npos) << "the greyed bundle took no press";
}

}  // namespace
