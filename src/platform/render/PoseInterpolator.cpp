#include "platform/render/PoseInterpolator.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A body moves at most 2 units and turns at most a quarter turn in one step.
constexpr float kMaxStepMove = 2.5f;
constexpr float kMaxStepTurn = 100.0f;
// Passes for which something moved by per-frame code is drawn as it is.
constexpr uint64_t kFreePasses = 30;
constexpr float kStill = 1e-6f;

float angleDelta(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

}  // namespace

void PoseInterpolator::beginPass(uint64_t physicsSteps, float stepFraction) {
    ++pass_;
    stepsThisPass_ = physicsSteps >= lastSteps_ ? physicsSteps - lastSteps_ : 0;
    lastSteps_ = physicsSteps;
    if (stepsThisPass_ > 0) blendSteps_ = stepsThisPass_;
    fraction_ = std::clamp(stepFraction, 0.0f, 1.0f);
}

Pose2 PoseInterpolator::drawnPose(uint64_t id, Pose2 actual) {
    auto [it, isNew] = tracks_.try_emplace(id);
    Track& t = it->second;
    if (!isNew && t.seenInPass == pass_) return t.drawn;  // a second renderer on the same entity
    const bool continuing = !isNew && t.seenInPass + 1 == pass_;
    t.seenInPass = pass_;
    if (!continuing) {
        t.from = t.to = t.drawn = actual;
        return actual;
    }

    if (stepped()) {
        t.from = t.to;
        t.to = actual;
    } else {
        // No step ran, so whatever moved was moved by per-frame code.
        if ((actual.position - t.to.position).length() > kStill) {
            t.moveFreePass = pass_ + kFreePasses;
            t.from.position = t.to.position = actual.position;
        }
        if (std::fabs(angleDelta(t.to.rotation, actual.rotation)) > kStill) {
            t.turnFreePass = pass_ + kFreePasses;
            t.from.rotation = t.to.rotation = actual.rotation;
        }
    }

    // Over k steps the blend runs from k steps ago to now; the pose drawn is
    // one step behind the newest, as with a single step.
    const float k = static_cast<float>(blendSteps_);
    const float f = (k - 1 + fraction_) / k;
    Pose2 drawn = actual;
    const Vec2 span = t.to.position - t.from.position;
    if (pass_ >= t.moveFreePass && span.length() <= kMaxStepMove * k) drawn.position = t.from.position + span * f;
    const float turn = angleDelta(t.from.rotation, t.to.rotation);
    if (pass_ >= t.turnFreePass && std::fabs(turn) <= kMaxStepTurn * k)
        drawn.rotation = t.to.rotation - turn * (1 - f);
    t.drawn = drawn;
    return drawn;
}

void PoseInterpolator::endPass() {
    std::erase_if(tracks_, [this](const auto& entry) { return entry.second.seenInPass != pass_; });
}

}  // namespace engine
