// The height dial: one clockwise turn of the needle per 1000 m.
#include <gtest/gtest.h>

#include <vector>

#include "HudFixture.hpp"
#include "core/GameManager.hpp"
#include "platform/scene/Entity.hpp"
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
    for (const DialCase& c : cases) {
        SCOPED_TRACE(c.height);
        GameManager::score = c.height;
        t.physicsSteps(1);
        const Korvo_UI_Height_Meter& meter = t.component<Korvo_UI_Height_Meter>("Dial");
        EXPECT_EQ(meter.score, static_cast<float>(c.height));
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
    EXPECT_EQ(meter.needleRotation, 0);
}

}  // namespace
