// The --theme option holds for the whole session: every load of the main
// level starts in that theme, on a floor of that theme.
#include <gtest/gtest.h>

#include "core/GameManager.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "support/TestGame.hpp"
#include "ui/Korvo_UI_Manager.hpp"
#include "world/CubesFalling.hpp"
#include "world/ThemeOption.hpp"

using Level = CubesFalling::LevelType;

TEST(ThemeOption, EveryRunOfTheSessionStartsInTheThemeOnItsOwnFloor) {
    Korvo::GameManager::resetProcessState();
    Korvo::UI::Korvo_UI_Manager::resetProcessState();
    quimbly::test::TestGame t;
    t.loadDataScene("MainLevel");
    ThemeOption::apply(t.scene(), "factory");
    engine::Entity& holder = t.scene().createEntity("ThemeOption");
    holder.keepAcrossLoads();
    holder.add<ThemeOption>().theme = "factory";
    for (int run = 0; run < 2; ++run) {
        t.frames(2);
        EXPECT_EQ(t.component<CubesFalling>("LevelManager").currentLevel, Level::factory) << "run " << run;
        EXPECT_NE(t.scene().find("Floor/Factory"), nullptr) << "run " << run;
        EXPECT_EQ(t.scene().find("Floor/Mineshaft"), nullptr) << "run " << run;
        Korvo::GameManager::startNextGameInstantly = true;  // the next run, as a restart starts it
        t.scene().loadScene("MainLevel");
        t.frames(1);
    }
}
