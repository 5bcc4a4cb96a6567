// The rewarded-video button and the result it logs.
#include <gtest/gtest.h>

#include <vector>

#include "platform/services/Log.hpp"
#include "platform/services/RewardedVideo.hpp"
#include "platform/ui/Button.hpp"
#include "support/TestGame.hpp"
#include "ui/AdTestScript.hpp"

namespace {

using engine::ShowResult;
using engine::log::Level;

// Checks the log line for each way a rewarded video can end, first by calling
// AdTestScript::HandleShowResult directly, then through a button whose click starts the video. In
// the second half the result arrives later, when the video is skipped or its duration has passed.
struct ResultCase {
    ShowResult result;
    Level level;
    const char* line;
};

TEST(PurgatoryVideoButton, EachResultIsLoggedAtItsLevel) {
    const std::vector<ResultCase> cases = {
        {ShowResult::Failed, Level::Error, "Video failed to show"},
        {ShowResult::Skipped, Level::Warning, "Video was skipped - Do NOT reward the player"},
        {ShowResult::Finished, Level::Info, "Video completed - Offer a reward to the player"},
    };
    for (const ResultCase& c : cases) {
        // A new capture for each row, so the size check counts the line of this result alone.
        engine::log::Capture log;
        AdTestScript::HandleShowResult(c.result);
        ASSERT_EQ(log.lines().size(), 1u) << c.line;
        EXPECT_EQ(log.lines()[0].level, c.level) << c.line;
        EXPECT_EQ(log.lines()[0].text, c.line);
    }
}

class PurgatoryVideo : public testing::Test {
protected:
    PurgatoryVideo() {
        t.loadInline(R"({ "entities": [ { "name": "Boost", "components": [
            { "type": "Button" }, { "type": "AdTestScript", "gameId": "quimbly-test" } ] } ] })");
        // A frame runs before any click; the click test expects the video service to be
        // initialized by then.
        t.frames(1);
    }
    engine::Button& button() { return t.component<engine::Button>("Boost"); }

    quimbly::test::TestGame t;
};

TEST_F(PurgatoryVideo, AClickShowsTheBoostPlacementAndItsEndIsLogged) {
    EXPECT_TRUE(t.video().isInitialized());
    button().invokeClick();
    EXPECT_TRUE(t.video().showing());
    EXPECT_EQ(t.video().placement(), "boostPressed");
    // Running 0.1 s past the duration makes sure the video has ended by itself.
    t.seconds(engine::RewardedVideo::kDuration + 0.1f);
    EXPECT_TRUE(t.log().contains(Level::Info, "Video completed - Offer a reward to the player"));
}

TEST_F(PurgatoryVideo, AVideoSkippedOrEndingAfterTheSceneHasGoneIsOnlyLogged) {
    button().invokeClick();
    t.video().skip();
    EXPECT_TRUE(t.log().contains(Level::Warning, "Video was skipped - Do NOT reward the player"));

    // The second video ends with a different line and level, so the skip logged above cannot
    // satisfy the last check.
    button().invokeClick();
    t.loadInline(R"({ "entities": [] })");  // the button's scene ends while the video shows
    t.seconds(engine::RewardedVideo::kDuration + 0.1f);
    EXPECT_TRUE(t.log().contains(Level::Info, "Video completed - Offer a reward to the player"));
}

}  // namespace
