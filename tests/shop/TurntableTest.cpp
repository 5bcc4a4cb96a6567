// The shop's display stand: its model turns by narrowing and widening, and
// on the real main level it shows the model of the line the shop is on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameManager.hpp"
#include "platform/render/Animator.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "shop/ShopScript.hpp"
#include "shop/Turntable.hpp"
#include "support/TestGame.hpp"
#include "ui/Korvo_UI_Manager.hpp"

using quimbly::test::TestGame;

namespace {

TEST(Turntable, TheModelNarrowsToASliverEdgeOnAndComesBackFullKeepingItsHeight) {
    TestGame t;
    t.loadInline(R"({ "entities": [ { "name": "Stand", "components": [ { "type": "Turntable", "model": "@Model",
                        "turnSpeed": 90, "thinnest": 0.1 } ] },
                      { "name": "Model", "scale": [2, 3, 1] } ] })");
    const engine::Entity& model = t.entity("Model");
    const Turntable& stand = t.component<Turntable>("Stand");
    struct Step {
        float seconds;  // since the last step
        float width;    // of the model, after it
    };
    // 90 degrees a second: a quarter turn is edge-on, a half turn full width again.
    const Step steps[] = {{0.5f, 2 * std::cos(0.25f * 3.14159265f)}, {0.5f, 0.2f}, {1.0f, 2}, {0.5f, 2 * 0.70710678f}};
    t.frames(1);
    float before = stand.angle();
    for (const Step& s : steps) {
        t.seconds(s.seconds);
        const float turned = stand.angle() - before;
        before = stand.angle();
        EXPECT_NEAR(turned < 0 ? turned + 360 : turned, 90 * s.seconds, 2) << "after " << s.seconds << " s";
        const float expected = std::max(2 * std::fabs(std::cos(stand.angle() * 3.14159265f / 180)), 0.2f);
        EXPECT_NEAR(model.localScale().x, expected, 1e-3) << "at " << stand.angle() << " degrees";
        EXPECT_EQ(model.localScale().y, 3) << "the height stays";
    }
}

TEST(Turntable, TheShopStandShowsTheModelOfItsLineOnly) {
    Korvo::GameManager::resetProcessState();
    TestGame t;
    t.loadDataScene("MainLevel");  // in its menu: no run starts
    t.frames(1);
    engine::Entity* panel = nullptr;  // the shop is shut until its stop is chosen
    for (engine::Entity* c : t.entity("MenuCanvas").children())
        if (c->name() == "ShopUI") panel = c;
    ASSERT_NE(panel, nullptr);
    panel->setActive(true);
    t.frames(2);
    ShopScript& shop = t.component<ShopScript>("MenuCanvas/ShopUI");
    const engine::Animator& turner = t.component<engine::Animator>("MenuCanvas/ShopUI/Line");
    const char* models[] = {"Jet", "Magnet", "Shield", "Tnt", "Ghost"};  // the shop's order of lines
    for (int line = 1; line <= 5; ++line) {
        ASSERT_EQ(shop.currentModel, line);
        t.seconds(0.5f);  // the visibility fades over a quarter second
        for (int m = 0; m < 5; ++m) {
            const engine::Entity& model = t.entity(std::string("MenuCanvas/ShopUI/Line/Spin/") + models[m]);
            EXPECT_EQ(turner.overlayFor(model).hidden, m != line - 1) << models[m] << " on line " << line;
        }
        shop.AddOne();
    }
    EXPECT_EQ(shop.currentModel, 1) << "round to the jetpack again";
    Korvo::GameManager::resetProcessState();
    Korvo::UI::Korvo_UI_Manager::resetProcessState();
}

}  // namespace
