// The height dial: one clockwise turn of the needle per 1000 m; and the
// height pill beside it, which holds every height a run can reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "HudFixture.hpp"
#include "core/GameManager.hpp"
#include "core/ProfileKeys.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/TextureCache.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/store/PreferencesStore.hpp"
#include "platform/ui/TextRenderer.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/UiTree.hpp"
#include "ui/Korvo_UI_Height_Meter.hpp"

namespace {

using Korvo::GameManager;
using Korvo::UI::Korvo_UI_Height_Meter;

class HudHeightMeter : public hudtest::HudFixture {};

struct DialCase {
    int height;
    float needleZ;
};

TEST_F(HudHeightMeter, TheNeedleTurnsClockwiseWithTheRunsHeight) {
    t.loadInline(R"({ "entities": [
        { "name": "Dial", "components": [ { "type": "Korvo_UI_Height_Meter", "needle": "@Dial/Needle" } ],
          "children": [ { "name": "Needle" } ] } ] })");
    const std::vector<DialCase> cases = {
        {0, 0}, {250, -90}, {500, -180}, {999, -359.64f}, {1000, 0}, {1250, -90}, {2000, 0},
    };
    // The scene is loaded once and the heights follow one another, so the needle must be set from
    // the height each time. Turning it by a difference would go wrong between rows.
    for (const DialCase& c : cases) {
        SCOPED_TRACE(c.height);
        GameManager::score = c.height;
        // The meter reads the height in a physics step, so the test advances one of those instead
        // of a drawn frame.
        t.physicsSteps(1);
        const Korvo_UI_Height_Meter& meter = t.component<Korvo_UI_Height_Meter>("Dial");
        EXPECT_EQ(meter.score, static_cast<float>(c.height));
        // The component keeps the clockwise angle as a positive number, while the needle entity
        // gets the negated one.
        EXPECT_NEAR(meter.needleRotation, -c.needleZ, 1e-3);
        const engine::Vec3 angles = t.entity("Dial/Needle").localEulerAngles();
        EXPECT_NEAR(angles.z, c.needleZ, 1e-3);
        EXPECT_EQ(angles.x, 0);
        EXPECT_EQ(angles.y, 0);
    }
}

TEST_F(HudHeightMeter, NeedleRotationReturnsTheNegatedAngleAndKeepsIt) {
    t.loadInline(R"({ "entities": [ { "name": "Dial", "components": [ { "type": "Korvo_UI_Height_Meter" } ] } ] })");
    Korvo_UI_Height_Meter& meter = t.component<Korvo_UI_Height_Meter>("Dial");
    EXPECT_NEAR(meter.NeedleRotation(250), -90, 1e-3);
    EXPECT_NEAR(meter.needleRotation, 90, 1e-3);
    t.physicsSteps(1);  // no needle placed: nothing to turn, and nothing breaks
    // The step worked the angle out again from the run's height, which is 0 after the fixture's
    // reset, and so replaced the 90 left by the direct call.
    EXPECT_EQ(meter.needleRotation, 0);
}

// The main level's HUD: the run's height and the best height stay inside
// their pill, on the window's screen and on a phone's bigger one, up to
// 99,999 M. The labels are drawn as the interface draws them.
TEST_F(HudHeightMeter, TheHeightPillHoldsHeightsUpToNinetyNineThousandMetres) {
    // Stored before the level loads, so that the best-height label carries its widest number
    // throughout.
    t.store().setInt(Korvo::ProfileKeys::HighestReach, 99999);
    t.loadDataScene("MainLevel");
    t.frames(2);
    const engine::Entity& pill = t.entity("Canvas/HeightPill");
    for (const engine::Vec2 screen : {engine::Vec2{450, 800}, engine::Vec2{720, 1280}}) {
        const std::optional<engine::UiBox> room = engine::screenBoxOf(pill, screen);
        ASSERT_TRUE(room.has_value());
        for (const int height : {7, 999, 1000, 12345, 99999}) {
            SCOPED_TRACE(std::to_string(height) + " m on " + std::to_string(static_cast<int>(screen.x)) + " x " +
                         std::to_string(static_cast<int>(screen.y)));
            GameManager::score = height;
            t.frames(1);
            for (const char* path : {"Canvas/Height", "Canvas/Best"}) {
                const engine::Label& label = t.component<engine::Label>(path);
                const std::optional<engine::UiBox> box = engine::screenBoxOf(label.entity(), screen);
                ASSERT_TRUE(box.has_value());
                engine::DrawList list;
                engine::TextureCache textures;
                // The text is drawn into a list of its own so that the vertices themselves can be
                // measured. The label's box alone would not tell whether the text runs past it.
                t.game().ui().text().draw(list, textures, label.text, label.style(), box->rect, box->unitScale);
                // With no vertices, left would stay at 1e9 and right at -1e9, and both limits
                // below would pass without having measured a thing.
                ASSERT_FALSE(list.vertices().empty()) << path << " drew nothing";
                float left = 1e9f, right = -1e9f;
                for (const engine::DrawVertex& v : list.vertices()) {
                    left = std::min(left, v.position.x);
                    right = std::max(right, v.position.x);
                }
                EXPECT_GE(left, room->rect.x) << path << " \"" << label.text << "\"";
                EXPECT_LE(right, room->rect.right()) << path << " \"" << label.text << "\"";
            }
        }
    }
    // The last height of the loop, shown in full: the widest case was really on the label when it
    // was measured.
    EXPECT_EQ(t.component<engine::Label>("Canvas/Height").text, "99,999 M");
}

}  // namespace
