// The desktop's device hooks for haptics and the browser: installed for a
// window's lifetime, never headless, and harmless with no controller.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/input/SdlInputSource.hpp"
#include "platform/render/DesktopHost.hpp"
#include "platform/render/DeviceHooks.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/services/Browser.hpp"
#include "platform/services/Haptics.hpp"
#include "platform/services/Log.hpp"
#include "support/TestGame.hpp"

using namespace engine;

namespace {

// Either hook alone makes this true, so a false result proves both are gone. A true result does
// not say which one is there, so tests that need a particular hook ask its own singleton.
bool hooked() { return Haptics::instance().hasDevice() || Browser::instance().hasOpener(); }

// Every level other than Info counts as alarming, so a mere warning fails the caller too.
bool alarming(const log::Capture& capture) {
    for (const auto& line : capture.lines())
        if (line.level != log::Level::Info) return true;
    return false;
}

// SDL's video driver that shows nothing, asked for by name so that a window
// host opens here (the offscreen one would load GL libraries that leak).
class DummyVideo {
public:
    DummyVideo() {
        const char* was = std::getenv("SDL_VIDEODRIVER");
        // The value is copied before setenv runs, because changing the environment may invalidate
        // the pointer that getenv returned.
        if (was) saved_ = was;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    ~DummyVideo() {
        if (saved_.empty()) unsetenv("SDL_VIDEODRIVER");
        else setenv("SDL_VIDEODRIVER", saved_.c_str(), 1);
    }

private:
    std::string saved_;
};

TEST(RenderDeviceHooks, AreInstalledWhileAWindowHostLivesAndNeverHeadless) {
    quimbly::test::TestGame t;
    // A few frames run first, so a hook installed during start-up or an early frame would be
    // caught by the check that follows.
    t.frames(3);
    ASSERT_FALSE(hooked()) << "headless";

    // Declared before the host, so it is destroyed after it: the dummy driver stays selected from
    // the host's opening to its closing.
    DummyVideo video;
    Graphics graphics;
    {
        auto host = DesktopHost::open(t.game(), graphics, HostOptions{});
        if (!host) GTEST_SKIP() << "no dummy video driver";
        EXPECT_TRUE(Haptics::instance().hasDevice());
        EXPECT_TRUE(Browser::instance().hasOpener());
    }
    // The host died at the end of the inner scope, so this sees the state its closing left behind.
    EXPECT_FALSE(hooked()) << "after the window closed";
}

TEST(RenderDeviceHooks, RumbleWithNoControllerDoesNothingAndSaysNothingAlarming) {
    SdlInputSource input(SdlInputSource::Options{});
    desktop::installDeviceHooks(input);
    ASSERT_TRUE(Haptics::instance().hasDevice());
    // The capture starts after the install, so only what is logged from here on is judged.
    log::Capture capture;
    for (HapticKind kind : {HapticKind::Success, HapticKind::Failure, HapticKind::LightImpact,
                            HapticKind::MediumImpact, HapticKind::HeavyImpact})
        Haptics::instance().play(kind);
    EXPECT_FALSE(alarming(capture));
    desktop::removeDeviceHooks();
    EXPECT_FALSE(hooked());
    // Haptics is one instance for the whole process, so its record is cleared here rather than
    // left to later tests.
    Haptics::instance().clearRecord();
}

// A game controller that exists only in SDL, and what its motors were told.
class VirtualPad {
public:
    struct Rumble {
        Uint16 low, high;
    };
    VirtualPad() {
        // Zeroing the description leaves the callbacks not set here null. SDL refuses a
        // description whose version field does not match.
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        desc.userdata = this;
        // A lambda without captures converts to SDL's plain function pointer, so the pad travels
        // through userdata. The pad must therefore stay at the same address while it is attached.
        desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
            static_cast<VirtualPad*>(self)->felt.push_back({low, high});
            return 0;
        };
        // A negative result means the attach failed; the destructor then has nothing to detach.
        index = SDL_JoystickAttachVirtualEx(&desc);
    }
    ~VirtualPad() {
        if (index >= 0) SDL_JoystickDetachVirtual(index);
    }
    // The event by which the desktop announces it.
    SDL_Event added() const {
        SDL_Event e{};
        e.type = SDL_CONTROLLERDEVICEADDED;
        // For an added event SDL expects the device index here, not the instance id that its other
        // controller events carry.
        e.cdevice.which = index;
        return e;
    }

    int index = -1;
    std::vector<Rumble> felt;
};

TEST(RenderDeviceHooks, HapticsRumbleEveryOpenControllerWithTheirPattern) {
    // The subsystem has to be up before the pad attaches. The inner scope destroys the input
    // source and the pad before it is shut down again.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    {
        VirtualPad pad;
        ASSERT_GE(pad.index, 0) << SDL_GetError();
        SdlInputSource input(SdlInputSource::Options{});
        input.handle(pad.added());
        desktop::installDeviceHooks(input);
        Haptics::instance().play(HapticKind::HeavyImpact);  // low 1.0, high 0.6
        desktop::removeDeviceHooks();
        Haptics::instance().play(HapticKind::HeavyImpact);
        // Exactly one entry shows two things: the first play reached the motors in a single call,
        // and the second, made after the hooks were removed, did not.
        ASSERT_EQ(pad.felt.size(), 1u);
        EXPECT_EQ(pad.felt[0].low, 0xFFFF);
        // 0.6 * 65535 is 39321; the tolerance of 1 allows for either rounding or truncation.
        EXPECT_NEAR(pad.felt[0].high, 0.6 * 0xFFFF, 1);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Haptics::instance().clearRecord();
}

}  // namespace
