/*
 * Runs one timed showing at a time: show() stores the callback and starts the clock, and either
 * update() or skip() ends it through finish(), which reports the result.
 */
#include "platform/services/RewardedVideo.hpp"

#include "platform/services/Log.hpp"

namespace engine {

const char* showResultName(ShowResult r) {
    switch (r) {
        case ShowResult::Finished: return "finished";
        case ShowResult::Skipped: return "skipped";
        case ShowResult::Failed: return "failed";
    }
    return "unknown";
}

void RewardedVideo::initialize(const std::string& gameId, bool testMode) {
    // Repeating the same id changes nothing; a different one replaces it without stopping a
    // showing video.
    if (initialized_ && gameId == gameId_) return;
    gameId_ = gameId;
    initialized_ = true;
    log::info("Rewarded video initialised for game \"{}\" ({})", gameId, testMode ? "test mode" : "live");
}

bool RewardedVideo::isReady(const std::string&) const { return initialized_ && !showing_; }

void RewardedVideo::show(const std::string& placementId, Callback callback) {
    if (!isReady(placementId)) {
        log::warn("Rewarded video \"{}\" is not ready", placementId);
        if (callback) callback(ShowResult::Failed);
        return;
    }
    showing_ = true;
    elapsed_ = 0;
    placement_ = placementId;
    callback_ = std::move(callback);
    log::info("Showing rewarded video \"{}\"", placementId);
}

void RewardedVideo::skip() {
    if (showing_) finish(ShowResult::Skipped);
}

void RewardedVideo::update(float unscaledSeconds) {
    if (!showing_) return;
    elapsed_ += unscaledSeconds;
    // With a duration of 3 seconds, two steps of 1.6 reach 3.2 and finish on the second.
    if (elapsed_ >= kDuration) finish(ShowResult::Finished);
}

void RewardedVideo::finish(ShowResult result) {
    showing_ = false;
    log::info("Rewarded video \"{}\" {}", placement_, showResultName(result));
    // Moved out and cleared before the call, so that a callback may call show() again without its
    // new callback being wiped afterwards.
    Callback cb = std::move(callback_);
    callback_ = nullptr;
    if (cb) cb(result);
}

void RewardedVideo::reset() {
    *this = RewardedVideo();
}

}  // namespace engine
