#pragma once
// Shared pieces of the block world's tests: a fresh game state for each test
// and the drawing components that block templates use.
#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.hpp"
#include "platform/render/RenderComponents.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "support/TestGame.hpp"

namespace world_test {

// Every world test starts from the game state of a fresh process.
class WorldTest : public ::testing::Test {
protected:
    WorldTest() {
        Korvo::GameManager::resetProcessState();
        static const bool renderRegistered = [] {
            engine::registerRenderComponents(engine::ComponentRegistry::global());
            return true;
        }();
        (void)renderRegistered;
    }

    // Live entities of that name anywhere in the scene.
    static int countNamed(engine::Scene& scene, const std::string& name) {
        int n = 0;
        for (engine::Entity* root : scene.roots()) n += countBelow(*root, name);
        return n;
    }
    static engine::Entity* firstNamed(engine::Scene& scene, const std::string& name) {
        for (engine::Entity* root : scene.roots())
            if (engine::Entity* e = firstBelow(*root, name)) return e;
        return nullptr;
    }
    static engine::TemplateRef templateOf(quimbly::test::TestGame& t, const std::string& path) {
        return t.scene().source()->findTemplate(path);
    }

private:
    static int countBelow(engine::Entity& e, const std::string& name) {
        if (!e.alive()) return 0;
        int n = e.name() == name ? 1 : 0;
        for (engine::Entity* child : e.children()) n += countBelow(*child, name);
        return n;
    }
    static engine::Entity* firstBelow(engine::Entity& e, const std::string& name) {
        if (!e.alive()) return nullptr;
        if (e.name() == name) return &e;
        for (engine::Entity* child : e.children())
            if (engine::Entity* hit = firstBelow(*child, name)) return hit;
        return nullptr;
    }
};

}  // namespace world_test
