#pragma once
// Rewarded video. On the desktop a "video" is a local stand-in screen of a few
// seconds with a skip button (drawn by the UI layer from `showing()` and
// `progress()`); headless it finishes on its own after the same time. Nothing
// is fetched from anywhere.
#include <functional>
#include <string>

namespace engine {

enum class ShowResult { Finished, Skipped, Failed };
const char* showResultName(ShowResult r);

class RewardedVideo {
public:
    static constexpr float kDuration = 3.0f;  // seconds of the stand-in "video"
    using Callback = std::function<void(ShowResult)>;


    void initialize(const std::string& gameId, bool testMode = true);
    bool isInitialized() const { return initialized_; }
    // Ready when initialised and no video is showing.
    bool isReady(const std::string& placementId = "") const;
    // Shows a placement; the callback gets the result. Not ready: Failed at once.
    void show(const std::string& placementId, Callback callback);
    void skip();
    // Advances the showing video by real (unscaled) seconds; the host calls it every frame.
    void update(float unscaledSeconds);

    bool showing() const { return showing_; }
    float progress() const { return showing_ ? elapsed_ / kDuration : 0.0f; }
    const std::string& placement() const { return placement_; }
    void reset();  // back to uninitialised (tests)

private:
    void finish(ShowResult result);
    bool initialized_ = false;
    bool showing_ = false;
    float elapsed_ = 0;
    std::string gameId_;
    std::string placement_;
    Callback callback_;
};

}  // namespace engine
