#pragma once
// A scene with a 450 x 800 canvas on a screen of the same size (one canvas
// unit per pixel unless a test says otherwise), its interface, and helpers
// to place elements and to play touches frame by frame.
#include <gtest/gtest.h>

#include <functional>

#include "platform/input/InputState.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/TextureCache.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Purchases.hpp"
#include "platform/services/RewardedVideo.hpp"
#include "platform/ui/UiComponents.hpp"

namespace uitest {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        scene.setServices({.input = &input, .video = &video, .purchases = &store, .ui = &ui});
        root.add<engine::Canvas>();
    }

    // An element whose rectangle is `r` in its parent's space (bottom-left pivot and anchors).
    engine::Entity& element(const char* name, engine::Rect r, engine::Entity* parent = nullptr) {
        engine::Entity& e = scene.createEntity(name, parent ? parent : &root);
        auto& rect = e.add<engine::UiRect>();
        rect.setAnchors({0, 0});
        rect.pivot = {0, 0};
        rect.size = {r.w, r.h};
        e.setLocalPosition({r.x, r.y, 0});
        return e;
    }

    engine::Button& button(const char* name, engine::Rect r, engine::Entity* parent = nullptr) {
        engine::Entity& e = element(name, r, parent);
        e.add<engine::UiImage>();
        return e.add<engine::Button>();
    }

    // One frame: this frame's input events, then the interface reads them.
    void frame(const std::function<void(engine::InputState&)>& events = {}) {
        input.beginFrame();
        if (events) events(input);
        ui.update();
    }
    void touchDown(int finger, engine::Vec2 at) { frame([&](auto& in) { in.touchBegin(finger, at); }); }
    void touchMove(int finger, engine::Vec2 at) { frame([&](auto& in) { in.touchMove(finger, at); }); }
    void touchUp(int finger, engine::Vec2 at) { frame([&](auto& in) { in.touchEnd(finger, at); }); }
    void tap(engine::Vec2 at) {
        touchDown(0, at);
        touchUp(0, at);
        frame();  // the ended touch leaves
    }

    void draw() {
        list.clear();
        ui.draw(list, textures);
    }

    engine::Scene scene;
    engine::InputState input;
    engine::RewardedVideo video;
    engine::Purchases store;
    engine::UiSystem ui{scene, input, video, store};
    engine::Entity& root = scene.createEntity("Canvas");
    engine::DrawList list;
    engine::TextureCache textures;
};

}  // namespace uitest
