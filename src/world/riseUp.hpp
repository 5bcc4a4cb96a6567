#pragma once
// Moves the lava up the shaft during a run. Its speed follows a schedule of
// (time, speed) points over the time the character has been alive, blended
// between points; it rises at a quarter of that speed while its surface is
// near the screen; and it is pulled up at once whenever it lags more than
// `minDistanceFromTop` below the lower of the pile's top and the character.
//
// On the lava entity (tag "lava"), whose y is the lava's height.
#include <map>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class Entity;
}
class DieOnLava;

class riseUp : public engine::Component {
public:
    // One point of the schedule: from `time` seconds of the character's life on, `speed`.
    struct speedAtTime {
        float time = 0;
        float speed = 0;
        static void fields(engine::Fields<speedAtTime>& f) {
            f.field("time", &speedAtTime::time);
            f.field("speed", &speedAtTime::speed);
        }
    };

    engine::Ref<engine::Entity> playerObject;  // tag "Player", looked up at start
    std::vector<speedAtTime> lavaSpeedAtTime;  // in increasing time
    int i = 0;                                 // the next point
    float prevSpeed = 0;
    float previousTime = 0;
    float timeInGame = 0;
    float timeInSection = 0;
    float currentSpeed = 0;
    float minDistanceFromTop = 100;

    static void fields(engine::Fields<riseUp>& f);

    void onStart() override;
    void onTick(float dt) override;
    void onDisable() override;
    void onDestroy() override;

    // Puts `sleeper` back on the tick list once the lava's surface (the first
    // active entity tagged "lava") is above `height`, after the lava's move of
    // that frame; or at once when this component stops.
    void wakeWhenAbove(float height, DieOnLava& sleeper);

private:
    void wakeSubmerged();
    void wakeAll();

    std::multimap<float, engine::Ref<DieOnLava>> sleepers_;  // by the height they wait for
    bool characterIsDead() const;
    void followSchedule();
    void rise(float dt);
    void catchUp();
};
