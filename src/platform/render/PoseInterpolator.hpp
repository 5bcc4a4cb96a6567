#pragma once
// Smooths the drawing of things that physics moves. Physics steps at a fixed
// rate (50 Hz) that does not match the display's; drawing each body where the
// last step left it would judder. Instead a body is drawn between its poses at
// the last two steps, by the fraction of a step that the game's accumulator
// holds - presentation only: game logic always reads the real poses.
//
// Each drawing pass reports every drawn entity's real pose. An entity that
// moves in a pass with no physics step in between is moved by per-frame code
// (the menu camera's glide, a shake, a wrap); it is drawn where it really is
// for a while, as interpolating it would make it stutter. Jumps longer than a
// body can travel in the steps between (teleports) are not smoothed either.
#include <cstdint>
#include <unordered_map>

#include "platform/math/Math.hpp"

namespace engine {

struct Pose2 {
    Vec2 position;
    float rotation = 0;  // degrees
};

class PoseInterpolator {
public:
    // Starts a pass: `physicsSteps` run so far, and the step fraction in [0, 1).
    void beginPass(uint64_t physicsSteps, float stepFraction);
    // Where to draw an entity whose real pose is `actual`.
    Pose2 drawnPose(uint64_t entityId, Pose2 actual);
    // Forgets entities that this pass did not draw.
    void endPass();

    void reset() { tracks_.clear(); }
    size_t trackedCount() const { return tracks_.size(); }

private:
    struct Track {
        Pose2 from, to;  // the poses being blended
        Pose2 drawn;     // this pass's answer
        uint64_t seenInPass = 0;
        uint64_t moveFreePass = 0;  // drawn as is until this pass
        uint64_t turnFreePass = 0;
    };
    bool stepped() const { return stepsThisPass_ > 0; }

    std::unordered_map<uint64_t, Track> tracks_;
    uint64_t pass_ = 0;
    uint64_t lastSteps_ = 0;
    uint64_t stepsThisPass_ = 0;
    uint64_t blendSteps_ = 1;  // steps between the blended poses (those of the last pass that stepped)
    float fraction_ = 0;
};

}  // namespace engine
