#pragma once
// A headless game for the HUD components, with the process-wide game state
// and current settings put back to their start values around each test.
#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UiComponents.hpp"
#include "support/TestGame.hpp"
#include "ui/Korvo_UI_Manager.hpp"

namespace hudtest {

class HudFixture : public testing::Test {
protected:
    HudFixture() {
        engine::registerUiComponents(engine::ComponentRegistry::global());
        resetAll();
    }
    ~HudFixture() override { resetAll(); }

    static void resetAll() {
        Korvo::GameManager::resetProcessState();
        Korvo::UI::Korvo_UI_Manager::resetProcessState();
    }

    const std::string& textOf(const std::string& path) { return t.component<engine::Label>(path).text; }

    quimbly::test::TestGame t;
};

}  // namespace hudtest
