#pragma once
// The backend with no sound device, for tests, bots, replays and machines
// without sound: it keeps a list of everything the game asked for, and
// renders the mix on demand, the same for the same calls on every run.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/AudioRecord.hpp"

namespace engine::audio {

class HeadlessAudio : public AudioBackend {
public:
    // With `keepRecords` false nothing is recorded: the list would grow by
    // every sound a long run plays.
    explicit HeadlessAudio(bool keepRecords = true) : keepRecords_(keepRecords) {}
    void attach(Mixer& mixer) override { mixer_ = &mixer; }
    void detach() override { mixer_ = nullptr; }
    void record(const AudioRecord& record) override {
        if (keepRecords_) records_.push_back(record);
    }
    void advance(double seconds) override;
    bool hasDevice() const override { return false; }
    std::string describe() const override { return "no sound device (headless)"; }

    const std::vector<AudioRecord>& recorded() const { return records_; }
    void clearRecorded() { records_.clear(); }

    // Mixes the next `seconds` of sound: interleaved stereo at 48 kHz.
    std::vector<float> render(double seconds);

private:
    bool keepRecords_;
    Mixer* mixer_ = nullptr;
    std::vector<AudioRecord> records_;
    double pendingFrames_ = 0;  // the part of a frame that advance() has not let pass yet
};

}  // namespace engine::audio
