// The stand-in screens of the rewarded video and the test store: while one is
// up it takes every press, its buttons do what they say, and it draws nothing
// when it is not up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StandInServices.hpp"
#include "UiFixture.hpp"
#include "platform/services/Purchases.hpp"
#include "platform/services/RewardedVideo.hpp"
#include "platform/ui/StoreDialog.hpp"
#include "platform/ui/VideoScreen.hpp"

using namespace engine;

namespace {

// Drives the video and store screens with touches and mouse presses, and checks what the services
// report back. A press goes through the fixture's input to the screen on top, which passes the
// choice to its service; the outcome arrives in the listener's events or in the results list. Both
// lists are compared whole, so a result reported twice fails as surely as a missing one.
struct StoreListener : PurchaseListener {
    std::vector<std::string> events;
    void onInitialized() override {}
    void onInitializeFailed(const std::string&) override {}
    PurchaseProcessing onPurchaseComplete(const Product& p, const std::string&) override {
        events.push_back("bought " + p.id);
        return PurchaseProcessing::Complete;
    }
    void onPurchaseFailed(const Product& p, const std::string& r) override { events.push_back("failed " + p.id + ": " + r); }
};

class UiServiceScreens : public uitest::UiFixture {
protected:
    UiServiceScreens() {
        // The listener is a member, so it is already constructed when the store is given its
        // address here.
        uitest::readyStandInServices(video, store, &listener);
    }
    void showVideo() {
        // The callback runs when the video ends and adds one entry, so the list also shows how
        // often it was called.
        video.show("boostPressed", [this](ShowResult r) { results.push_back(r); });
    }
    // Press and release fall on the same point, and a further frame runs before the caller checks
    // the outcome.
    void tapAt(Vec2 canvasPoint) {
        touchDown(0, canvasPoint);
        touchUp(0, canvasPoint);
        frame();
    }
    bool coveredEverywhere() const {
        // The centre and points at or near all four corners; (449, 799) is the last whole unit
        // inside a canvas of 450 x 800.
        for (Vec2 p : {Vec2{0, 0}, Vec2{449, 799}, Vec2{225, 400}, Vec2{5, 790}, Vec2{440, 10}})
            if (!ui::hitTest(scene, p)) return false;
        return true;
    }

    StoreListener listener;
    std::vector<ShowResult> results;
};

TEST_F(UiServiceScreens, CoverTheWholeScreenForTheHitTestOnlyWhileUp) {
    EXPECT_FALSE(ui::hitTest(scene, {225, 400})) << "an empty interface";
    showVideo();
    EXPECT_TRUE(coveredEverywhere()) << "the video";
    // Skipped through the service, with no frame run before the next check: the hit test must
    // follow the service's state at once.
    video.skip();
    EXPECT_FALSE(ui::hitTest(scene, {225, 400}));
    store.startPurchase("gem_5");
    EXPECT_TRUE(coveredEverywhere()) << "the store's dialog";
    store.choose(Purchases::Choice::Cancel);
    EXPECT_FALSE(ui::hitTest(scene, {225, 400}));
}

TEST_F(UiServiceScreens, OnlyAPressAndReleaseOnSkipSkipsTheVideo) {
    showVideo();
    const Vec2 skip = VideoScreen::kSkip.center();
    // The press begins on Skip but is dragged away before the release, which must not count. The
    // tap after it never touches Skip at all.
    touchDown(0, skip);
    touchMove(0, {225, 500});
    touchUp(0, {225, 500});
    frame();
    tapAt({225, 500});
    EXPECT_TRUE(video.showing()) << "released off Skip, and a tap on the picture";

    tapAt(skip);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
    EXPECT_FALSE(video.showing());
}

TEST_F(UiServiceScreens, TheMouseSkipsTooWhenNoFingerTouches) {
    showVideo();
    const Vec2 skip = VideoScreen::kSkip.center();
    // Press and release come in separate frames, as with a real click.
    frame([&](InputState& in) { in.pointerPress(0, skip); });
    frame([&](InputState& in) { in.pointerRelease(0, skip); });
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
}

TEST_F(UiServiceScreens, BuyCompletesThePurchaseAndCancelAndPaymentFailsFailIt) {
    struct Case {
        Rect button;
        const char* event;
    };
    // One store serves all three cases, so each purchase must be fully settled before the same
    // product can be started again.
    for (const Case& c : {Case{StoreDialog::kBuy, "bought gem_5"}, Case{StoreDialog::kCancel, "failed gem_5: UserCancelled"},
                          Case{StoreDialog::kDecline, "failed gem_5: PaymentDeclined"}}) {
        SCOPED_TRACE(c.event);
        listener.events.clear();
        store.startPurchase("gem_5");
        tapAt(StoreDialog::kCard.center());  // on the card, on no button
        // Still pending after a tap on the card itself: only a button may settle the purchase.
        ASSERT_NE(store.pending(), nullptr);
        tapAt(c.button.center());
        EXPECT_EQ(store.pending(), nullptr);
        EXPECT_EQ(listener.events, std::vector<std::string>{c.event});
    }
}

TEST_F(UiServiceScreens, TheDialogOverTheVideoTakesThePressesFirst) {
    showVideo();
    store.startPurchase("gem_5");
    tapAt(VideoScreen::kSkip.center());  // lies on the dialog's dimmed backdrop
    EXPECT_TRUE(video.showing());
    tapAt(StoreDialog::kCancel.center());
    EXPECT_EQ(store.pending(), nullptr);
    // The same point that did nothing before now skips, which shows that the dialog had taken the
    // first tap and that the point was not simply wrong.
    tapAt(VideoScreen::kSkip.center());
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
}

TEST_F(UiServiceScreens, TheInterfaceUnderneathGetsNoPressesNotEvenOneBegunBeforeTheScreen) {
    // The button fills the whole canvas, so a press that leaks past a screen, wherever it lands,
    // shows up as a click.
    Button& under = button("UnderSkip", {0, 0, 450, 800});
    int clicks = 0;
    under.addListener([&] { ++clicks; });

    showVideo();
    tapAt(VideoScreen::kSkip.center());
    EXPECT_EQ(clicks, 0) << "the press was Skip's";

    touchDown(1, {225, 500});  // held on the button...
    showVideo();               // ...while a video comes and goes
    touchMove(1, {225, 500});
    EXPECT_FALSE(under.isPressed());
    // The video goes before the finger lifts, so the release happens over an uncovered button. It
    // must still not click, because the press was taken away and is not given back.
    video.skip();
    touchUp(1, {225, 500});
    frame();
    EXPECT_EQ(clicks, 0) << "the video took the press over";
}

TEST_F(UiServiceScreens, DrawNothingWhileNoneIsUpAndCoverTheScreenWhileOneIs) {
    draw();
    EXPECT_TRUE(list.vertices().empty());

    showVideo();
    draw();
    ASSERT_FALSE(list.vertices().empty());
    // The first fill is the panel over the whole screen.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // Six indices make two triangles, that is one rectangle. The corners are looked up through the
    // index list, since the triangles may share vertices.
    for (int i = 0; i < 6; ++i) {
        const Vec2 p = list.vertices()[static_cast<size_t>(list.indices()[static_cast<size_t>(i)])].position;
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // The panel may reach past the screen's edges but must not stop short of them.
    EXPECT_LE(x0, 0);
    EXPECT_LE(y0, 0);
    EXPECT_GE(x1, 450);
    EXPECT_GE(y1, 800);
    EXPECT_EQ(list.vertices()[0].color.a, 1.0f) << "the video hides the game";
}

}  // namespace
