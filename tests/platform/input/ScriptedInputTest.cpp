/*
 * Checks that a ScriptedInput replays its actions into an InputState on the frames they were
 * written for. The script is built first, by frame number; run then opens each frame, applies that
 * frame's actions and writes what a game would read as one line of text. Comparing those lines
 * shows both when an action lands and that nothing leaks into other frames.
 */
#include "platform/input/ScriptedInput.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::InputState;
using engine::ScriptedInput;

// Runs frames 0..last the way a headless host does and records one line of
// what the game would read in each.
std::vector<std::string> run(const ScriptedInput& script, std::uint64_t last) {
    InputState state;
    std::vector<std::string> frames;
    // The last frame is included, so run(script, 8) returns nine lines.
    for (std::uint64_t frame = 0; frame <= last; ++frame) {
        // Comes before apply, or the edges the script sets would be cleared before they are read.
        state.beginFrame();
        script.apply(frame, state);
        std::string line;
        if (state.buttonDown("Jump")) line += "jump-down ";
        if (state.button("Jump")) line += "jump ";
        if (state.buttonUp("Jump")) line += "jump-up ";
        if (state.key("left")) line += "left ";
        if (state.axis("Horizontal") != 0) line += "axis ";
        for (const auto& touch : state.touches()) {
            // Indexed by the enum's value, so the order must match that of TouchPhase. Every word
            // ends in a space, which the expected lines must repeat.
            const char* names[] = {"began", "moved", "stationary", "ended", "cancelled"};
            line += std::to_string(touch.fingerId) + ":" + names[static_cast<int>(touch.phase)] + " ";
        }
        frames.push_back(line);
    }
    return frames;
}

TEST(InputScripted, ActionsLandOnTheirFrames) {
    ScriptedInput script;
    // The end frame is the release: Jump is held in frames 1 and 2 and reads only "up" in 3. In
    // the same way "left" shows in frame 2 alone and the axis is back at 0 in frame 5.
    script.hold("Jump", 1, 3);
    script.holdKey("left", 2, 3);
    script.holdAxis("Horizontal", 1.0f, 4, 5);
    script.at(5).touchBegin(0, {10, 700});
    script.at(6).touchMove(0, {20, 700}).touchBegin(1, {300, 100});
    script.at(7).touchEnd(0, {20, 700});

    const std::vector<std::string> want = {
        "",                        // 0
        "jump-down jump ",         // 1
        "jump left ",              // 2
        "jump-up ",                // 3
        "axis ",                   // 4
        "0:began ",                // 5
        "0:moved 1:began ",        // 6
        "0:ended 1:stationary ",   // 7
        "1:stationary ",           // 8
    };
    EXPECT_EQ(run(script, 8), want);
    // The last frame that has an action, not the last one run: frame 8 plays past the end of the
    // script.
    EXPECT_EQ(script.lastFrame(), 7u);
}

TEST(InputScripted, ActionsOfOneFrameRunInWrittenOrder) {
    ScriptedInput script;
    // Run the other way round, the button would still be held after the frame.
    script.at(0).pressButton("Jump").releaseButton("Jump");
    script.at(1).setScreenSize(100, 200).setTilt({0.5f, 0, -1});

    InputState state;
    state.beginFrame();
    script.apply(0, state);
    EXPECT_TRUE(state.buttonDown("Jump"));
    EXPECT_FALSE(state.button("Jump"));

    state.beginFrame();
    script.apply(1, state);
    EXPECT_EQ(state.screenWidth(), 100);
    EXPECT_EQ(state.tilt().x, 0.5f);
    // An empty script has no last frame, which differs from a last frame of 0.
    EXPECT_FALSE(ScriptedInput().lastFrame().has_value());
}

}  // namespace
