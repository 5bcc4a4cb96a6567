// The desktop's device hooks for haptics and the browser: installed for a
// window's lifetime, never headless, and harmless with no controller.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/DesktopHost.hpp"
#include "platform/host/DeviceHooks.hpp"
#include "platform/input/SdlInputSource.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/services/Browser.hpp"
#include "platform/services/Haptics.hpp"
#include "platform/services/Log.hpp"
#include "support/TestGame.hpp"

using namespace engine;

namespace {

// Either hook is enough for true, so a false result shows that both are absent.
bool hooked(Game& game) { return game.haptics().hasDevice() || game.browser().hasOpener(); }

// Any captured line above or below Info counts, whatever its text.
bool alarming(const log::Capture& capture) {
    for (const auto& line : capture.lines())
        if (line.level != log::Level::Info) return true;
    return false;
}

// SDL's video driver that shows nothing, asked for by name so that a window
// host opens here (the offscreen one would load GL libraries that leak).
class DummyVideo {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may not survive a change to the environment.
    DummyVideo() {
        const char* was = std::getenv("SDL_VIDEODRIVER");
        if (was) saved_ = was;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    // The environment belongs to the whole process, so the change is undone for the tests that
    // follow.
    ~DummyVideo() {
        if (saved_.empty()) unsetenv("SDL_VIDEODRIVER");
        else setenv("SDL_VIDEODRIVER", saved_.c_str(), 1);
    }

private:
    std::string saved_;
};

TEST(DeviceHooks, AreInstalledWhileAWindowHostLivesAndNeverHeadless) {
    quimbly::test::TestGame t;
    t.frames(3);
    ASSERT_FALSE(hooked(t.game())) << "headless";

    // Set after the headless check and outside the inner block, so the variable is in place before
    // the host opens and until it has closed.
    DummyVideo video;
    Graphics graphics;
    {
        auto host = DesktopHost::open(t.game(), graphics, HostOptions{});
        // Without a host there is nothing to check, so the test is skipped rather than failed.
        if (!host) GTEST_SKIP() << "no dummy video driver";
        EXPECT_TRUE(t.haptics().hasDevice());
        EXPECT_TRUE(t.browser().hasOpener());
    }
    // The host was destroyed at the end of the block above, and that alone has to take both hooks
    // away again.
    EXPECT_FALSE(hooked(t.game())) << "after the window closed";
}

TEST(DeviceHooks, RumbleWithNoControllerDoesNothingAndSaysNothingAlarming) {
    SdlInputSource input(SdlInputSource::Options{});
    Haptics haptics;
    Browser browser;
    // The source has been handed no device event, so the hook is installed with no open controller
    // to rumble.
    desktop::installDeviceHooks(input, haptics, browser);
    ASSERT_TRUE(haptics.hasDevice());
    // Capturing starts after the installation, so the lines judged below come from playing the
    // haptics.
    log::Capture capture;
    for (HapticKind kind : {HapticKind::Success, HapticKind::Failure, HapticKind::LightImpact,
                            HapticKind::MediumImpact, HapticKind::HeavyImpact})
        haptics.play(kind);
    EXPECT_FALSE(alarming(capture));
    desktop::removeDeviceHooks(haptics, browser);
    EXPECT_FALSE(haptics.hasDevice() || browser.hasOpener());
}

// A game controller that exists only in SDL, and what its motors were told.
class VirtualPad {
public:
    struct Rumble {
        Uint16 low, high;
    };
    // SDL keeps the address of this object as userdata and passes it back on each rumble, so the
    // pad must stay where it was built for as long as it is attached.
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        desc.userdata = this;
        // SDL takes a plain C function pointer here, so the lambda captures nothing and reaches
        // the pad through userdata. Returning 0 reports success.
        desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
            static_cast<VirtualPad*>(self)->felt.push_back({low, high});
            return 0;
        };
        index = SDL_JoystickAttachVirtualEx(&desc);
    }
    ~VirtualPad() {
        // A negative index means that attaching failed and there is nothing to detach.
        if (index >= 0) SDL_JoystickDetachVirtual(index);
    }
    // The event by which the desktop announces it.
    SDL_Event added() const {
        SDL_Event e{};
        e.type = SDL_CONTROLLERDEVICEADDED;
        // In an added event, which is the device index; in SDL's other controller events it is the
        // instance id.
        e.cdevice.which = index;
        return e;
    }

    int index = -1;
    std::vector<Rumble> felt;
};

TEST(DeviceHooks, HapticsRumbleEveryOpenControllerWithTheirPattern) {
    // The subsystem must be running before a virtual pad can be attached. The inner block destroys
    // the source and then the pad before the subsystem is shut down.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    {
        VirtualPad pad;
        ASSERT_GE(pad.index, 0) << SDL_GetError();
        SdlInputSource input(SdlInputSource::Options{});
        // The source learns of the pad from this event, as it would on a desktop; without it no
        // controller would be open to rumble.
        input.handle(pad.added());
        Haptics haptics;
        Browser browser;
        desktop::installDeviceHooks(input, haptics, browser);
        haptics.play(HapticKind::HeavyImpact);  // low 1.0, high 0.6
        desktop::removeDeviceHooks(haptics, browser);
        // Played after the hooks are gone, this one must not reach the pad, which is why a single
        // rumble is expected below.
        haptics.play(HapticKind::HeavyImpact);
        ASSERT_EQ(pad.felt.size(), 1u);
        EXPECT_EQ(pad.felt[0].low, 0xFFFF);
        // Strengths from 0 to 1 are scaled to 16 bits: 0.6 of 65535 is 39321, with 1 allowed for
        // rounding.
        EXPECT_NEAR(pad.felt[0].high, 0.6 * 0xFFFF, 1);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
