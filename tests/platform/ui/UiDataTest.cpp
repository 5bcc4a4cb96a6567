// Interface layouts written as scene data: the field names load, and buttons,
// sliders and dropdowns call the operations they are bound to.
#include <gtest/gtest.h>

#include <memory>

#include "UiFixture.hpp"
#include "platform/data/DataCatalog.hpp"
#include "platform/scene/ComponentRegistry.hpp"

using namespace engine;

namespace {

class UiDataCounter : public Component {
public:
    int clicks = 0, changes = 0;
    void Click() { ++clicks; }
    void Changed() { ++changes; }
    // These names are what the layout binds to: "@Menu:UiDataCounter.Click" names the entity, the
    // component type and the operation, so renaming one here means changing the layout text too.
    static void fields(Fields<UiDataCounter>& f) {
        f.op("Click", &UiDataCounter::Click);
        f.op("Changed", &UiDataCounter::Changed);
    }
};

// Positions are offsets from the anchors. Play is anchored at the canvas centre (225, 400), so its
// offset of -40 puts its centre at (225, 360).
const char* kMenu = R"({ "entities": [
  { "name": "Menu", "components": [ { "type": "UiDataCounter" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas", "size": [450, 800] } ],
    "children": [
      { "name": "Play", "position": [0, -40],
        "components": [ { "type": "UiRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "size": [200, 80] },
                        { "type": "UiImage", "shape": "roundedRect", "color": "#3aa655", "cornerRadius": 16 },
                        { "type": "Button", "onClick": ["@Menu:UiDataCounter.Click"] } ],
        "children": [ { "name": "Text", "components": [
                        { "type": "Label", "text": "PLAY", "fontSize": 36, "bold": true, "effect": "shadow" } ] } ] },
      { "name": "Music", "position": [0, 100],
        "components": [ { "type": "UiRect", "anchorMin": [0.1, 0], "anchorMax": [0.9, 0], "pivot": [0.5, 0], "size": [0, 40] },
                        { "type": "Slider", "value": 0.5, "onValueChanged": ["@Menu:UiDataCounter.Changed"] } ] },
      { "name": "Controls", "position": [0, 200],
        "components": [ { "type": "UiRect", "size": [300, 40] },
                        { "type": "Dropdown", "options": ["Follow finger", "Stick", "Tilt"], "value": 1,
                          "onValueChanged": ["@Menu:UiDataCounter.Changed"] } ] },
      { "name": "Timer", "position": [150, 300], "components": [ { "type": "UiRect" },
                        { "type": "UiImage", "shape": "circle", "fillMethod": "radial", "fillOrigin": 2, "fillAmount": 0.5 } ] }
    ] } ] })";

class UiData : public uitest::UiFixture {
protected:
    // The order matters: the component types must be registered and the catalog set as the scene's
    // source before the load, which needs both to turn the text into entities.
    UiData() {
        registerUiComponents(ComponentRegistry::global());
        ComponentRegistry::global().add<UiDataCounter>("UiDataCounter");
        catalog = DataCatalog::fromFiles("data", {{"scenes/Menu.json", kMenu}, {"scenes.json", R"({"scenes": ["Menu"]})"}});
        scene.setSource(catalog.get());
        // The loaded layout brings its own entity named Canvas, which the lookups by path below
        // must find. Tests here should not call element or button without a parent, since those
        // fall back to this root.
        scene.destroy(root);  // the fixture's own canvas
        scene.loadSceneNow("Menu");
        counter = scene.find("Menu")->get<UiDataCounter>();
    }
    // The scene is handed a plain pointer to the catalog, so the fixture has to keep it.
    std::unique_ptr<DataCatalog> catalog;
    UiDataCounter* counter = nullptr;
};

TEST_F(UiData, TheLoadedLayoutRespondsThroughItsBoundOperations) {
    tap({225, 360});  // the button's centre: the canvas middle, 40 below
    EXPECT_EQ(counter->clicks, 1);

    Slider& slider = *scene.find("Canvas/Music")->get<Slider>();
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    // Anchors at 0.1 and 0.9 of 450 give those ends. A quarter of the 360 between them is 90, so
    // the press lands at x 135.
    touchDown(0, {45 + 360 * 0.25f, 120});  // the slider runs from x 45 to 405
    touchUp(0, {45 + 360 * 0.25f, 120});
    frame();
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    // The press and the release are at the same point, so together they make one change.
    EXPECT_EQ(counter->changes, 1);

    Dropdown& controls = *scene.find("Canvas/Controls")->get<Dropdown>();
    EXPECT_EQ(controls.value(), 1);
    // Opens the list. This tap changes no value: the count of 2 below is one change from the
    // slider and one from choosing a row.
    tap({225, 600});
    // Rows follow the order of the options, so the first is index 0, "Follow finger", and the
    // value goes from 1 to 0.
    tap({225, 560});  // the first row below the box
    EXPECT_EQ(controls.value(), 0);
    EXPECT_EQ(counter->changes, 2);
}

TEST_F(UiData, TheLoadedLayoutDraws) {
    frame();
    draw();
    // Checks only that drawing the layout, with its label, slider, dropdown and half-filled
    // circle, puts out some vertices, not how they look.
    EXPECT_FALSE(list.vertices().empty());
}

}  // namespace
