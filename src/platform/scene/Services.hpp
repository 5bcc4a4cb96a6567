#pragma once
// Everything outside the scene that its components reach: the frame's input,
// the physics world, the player's store, the seeded random draws, and the
// devices and platform services (sound, haptics, rewarded video, purchases,
// analytics, the browser), and the interface that answers the hit test. The host builds them and hands the scene this
// record; a test, a replay or another host hands it its own. Nothing here is
// owned by the scene.
namespace engine {

class InputState;
class PhysicsWorld;
class PreferencesStore;
class Random;
class AudioSystem;
class Haptics;
class RewardedVideo;
class Purchases;
class Analytics;
class Browser;
class UiSystem;

struct Services {
    InputState* input = nullptr;
    PhysicsWorld* physics = nullptr;
    PreferencesStore* store = nullptr;
    Random* random = nullptr;
    AudioSystem* audio = nullptr;
    Haptics* haptics = nullptr;
    RewardedVideo* video = nullptr;
    Purchases* purchases = nullptr;
    Analytics* analytics = nullptr;
    Browser* browser = nullptr;
    UiSystem* ui = nullptr;
};

}  // namespace engine
