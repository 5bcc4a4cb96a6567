// Recording a run's input and playing it back gives the same input, frame by
// frame; a file that is not a recording is refused with a clear message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/input/InputRecording.hpp"
#include "platform/input/InputState.hpp"
#include "platform/input/ScriptedInput.hpp"

using namespace engine;

namespace {

// Lets a script stand where a device source would, so that the recorder can wrap it. It keeps a
// reference, so the script has to outlive it.
class ScriptSource : public InputSource {
public:
    explicit ScriptSource(ScriptedInput& s) : script_(s) {}
    void poll(uint64_t frame, InputState& input) override { script_.apply(frame, input); }
private:
    ScriptedInput& script_;
};

// What a frame's input looks like to the game, in a comparable form.
std::string snapshot(const InputState& s) {
    // Two frames count as equal when their strings match. Touches come in the order the state
    // lists them, with finger, phase and position, and numbers are written to six decimals.
    std::string out;
    for (int i = 0; i < s.touchCount(); ++i) {
        const Touch& t = s.touch(i);
        out += "t" + std::to_string(t.fingerId) + ":" + std::to_string(static_cast<int>(t.phase)) + "@" +
               std::to_string(t.position.x) + "," + std::to_string(t.position.y) + ";";
    }
    // Jump is read as the press itself and KorvoDown as being held, so both ways of asking take
    // part in the comparison.
    out += s.buttonDown("Jump") ? "J" : "-";
    out += s.button("KorvoDown") ? "K" : "-";
    out += "h" + std::to_string(s.axis("Horizontal"));
    out += "x" + std::to_string(s.tilt().x);
    return out;
}

// The process id keeps test runs going on at the same time from writing to the same file.
std::filesystem::path tempFile(const char* name) {
    return std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()) + ".json");
}

TEST(InputRecording, APlayedBackRecordingFeedsTheSameInputEveryFrame) {
    // The touch, the button, the axis and the tilt overlap in places, so some frames carry several
    // kinds of input at once, while frame 1 has none.
    ScriptedInput script;
    script.at(2).touchBegin(0, {100, 600});
    script.at(3).touchMove(0, {140, 580});
    script.at(5).touchEnd(0, {140, 580});
    script.hold("Jump", 4, 6);
    script.holdAxis("Horizontal", -1, 6, 9);
    script.at(7).setTilt({0.3f, 0, -1});
    ScriptSource source(script);

    Time time;
    InputRecording recording{42, "Sandbox", "", {}};
    // The recorder passes the script's input on to live and fills recording as it goes, reading
    // each frame's length from time.
    RecordingInputSource recorder(&source, recording, time);
    InputState live;
    std::vector<std::string> seen;
    for (uint64_t f = 1; f <= 10; ++f) {
        live.beginFrame();
        recorder.poll(f, live);
        // Set after the poll and different in each frame, so a length stored with the wrong frame
        // would show up in the checks on frames 0 and 9.
        time.unscaledDeltaTime = 0.01f * static_cast<float>(f);  // the frame's own time
        seen.push_back(snapshot(live));
    }
    // A frame's length is known only after its poll, and the last frame has no later poll to pick
    // it up, so finish() has to complete it before the recording is saved.
    recorder.finish();
    ASSERT_EQ(recording.frames.size(), 10u);
    EXPECT_FLOAT_EQ(recording.frames[0].deltaTime, 0.01f);
    EXPECT_FLOAT_EQ(recording.frames[9].deltaTime, 0.10f);

    const auto path = tempFile("quimbly-recording");
    recording.save(path.string());
    const InputRecording loaded = InputRecording::load(path.string());
    // The loaded recording is in memory by now. Removing the file before the checks means that a
    // failed ASSERT leaves nothing behind.
    std::filesystem::remove(path);
    EXPECT_EQ(loaded.seed, 42u);
    EXPECT_EQ(loaded.scene, "Sandbox");
    ASSERT_EQ(loaded.frames.size(), 10u);

    ReplayInputSource replay(loaded);
    // A fresh state, so whatever it shows was put there by the replay and not left over from the
    // live run.
    InputState again;
    for (uint64_t f = 1; f <= 10; ++f) {
        again.beginFrame();
        replay.poll(f, again);
        // Frames count from 1 and the vector from 0, hence f - 1.
        EXPECT_EQ(snapshot(again), seen[f - 1]) << "frame " << f;
        EXPECT_FLOAT_EQ(loaded.frames[f - 1].deltaTime, recording.frames[f - 1].deltaTime);
    }
}

TEST(InputRecording, FilesThatAreNotRecordingsAreRefusedByName) {
    struct Case { const char* text; const char* says; };
    // Ordered by how far loading gets: text that is not JSON, JSON of another format, an unknown
    // version, an unknown event, and a frame without its event list. The messages count frames
    // from 1, so the first entry is reported as frame 1.
    const Case cases[] = {
        {"not json at all", "not a Quimbly recording"},
        {R"({"scenes": []})", "not a Quimbly recording"},
        {R"({"format": "quimbly-recording", "version": 99, "seed": 1, "scene": "A", "frames": []})", "version 99"},
        {R"({"format": "quimbly-recording", "version": 1, "seed": 1, "scene": "A", "frames": [[0.016, [["fly", 0, "", 0, 0, 0]]]]})",
         "frame 1: unknown input event \"fly\""},
        {R"({"format": "quimbly-recording", "version": 1, "seed": 1, "scene": "A", "frames": [[0.016]]})",
         "frame 1: expected [frame time, [events]]"},
    };
    const auto path = tempFile("quimbly-not-a-recording");
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is on file before
        // load reads it. Opening it again for the next case empties the file first.
        std::ofstream(path) << c.text;
        try {
            InputRecording::load(path.string());
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const InputRecordingError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove(path);
    // A file that cannot be opened raises the same error type as one with bad contents.
    EXPECT_THROW(InputRecording::load("/nonexistent/quimbly.rec"), InputRecordingError);
}

}  // namespace
