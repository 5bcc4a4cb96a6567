// Damaged game data and recordings, given to the program as a player or a
// modder would give them: each ends with the documented exit code (3 for bad
// game data, 2 for a bad recording) and a message that names the file, never
// with a crash or a sanitizer report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramRun.hpp"

namespace fs = std::filesystem;

namespace {

using quimbly::test::ProgramRun;
using quimbly::test::runQuimbly;

// Binary mode keeps the line endings as they are, so anchors and cuts work on the file's exact
// bytes. A file that cannot be opened reads as empty text, which `replacing` then reports as a
// missing anchor.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Puts `depth` copies of `open` before `inner` and as many of `close` after it: a depth of 2 with
// brackets around 60 gives [[60]].
std::string nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
    std::string out;
    for (int i = 0; i < depth; ++i) out += open;
    out += inner;
    for (int i = 0; i < depth; ++i) out += close;
    return out;
}

// An entity with a chain of `depth` children, each the only child of the one before.
std::string childChain(int depth) {
    // Each link adds two levels of JSON, its object and its "children" array, so a chain of 40 is
    // already about 80 levels deep and passes the limit of 64.
    return nested(depth, R"({"name": "Link", "children": [)", R"({"name": "Last"})", "]}");
}

// One change to one file of a copy of the game's data.
struct DataCase {
    // Doubles as the test's name, so it must be unique within the suite and hold only letters,
    // digits and underscores.
    const char* name;
    const char* file;  // under data/; "" for a case that empties the folder
    // Takes the file's whole text and returns the whole new text. It is null for the case that
    // empties the folder, where it is not called.
    std::function<std::string(const std::string&)> change;
    std::vector<std::string> says;  // besides the file's name
};

// GoogleTest finds this overload through the argument's type and prints the case's name instead of
// the object's raw bytes.
void PrintTo(const DataCase& c, std::ostream* out) { *out << c.name; }

// Replaces the first `from` in the text; a missing anchor fails the case.
std::function<std::string(const std::string&)> replacing(std::string from, std::string to) {
    // Both strings are captured by value because the returned function outlives this call's
    // parameters.
    return [from, to](const std::string& text) {
        const size_t at = text.find(from);
        // The message stands in for the file's text; the test looks for it and stops before
        // anything is written. Without this, an anchor that no longer matches the data would leave
        // the file undamaged.
        if (at == std::string::npos) return std::string("anchor not found: ") + from;
        std::string out = text;
        out.replace(at, from.size(), to);
        return out;
    };
}

// These anchors must match the text of Sandbox.json to the character, spacing included, so
// reformatting that file means changing them too.
const std::string kCamera = R"("fieldOfView": 60)";
const std::string kSandboxEntities = R"("entities": [)";

class BadData : public quimbly::test::ProgramFolder, public ::testing::WithParamInterface<DataCase> {};

// Damages one file in a copy of the game's data, runs the program on that copy for five frames of
// Sandbox, and judges the run by its exit code and output alone.
TEST_P(BadData, EndsWithExitThreeNamingTheFileAndTheFault) {
    const DataCase& c = GetParam();
    const fs::path data = dir_ / "data";
    // The damage is done to a copy, so the source data stays intact for the other cases.
    fs::copy(QUIMBLY_DATA_DIR, data, fs::copy_options::recursive);
    // This branch must come before any use of `change`, which is null here. The folder itself
    // stays; only its contents go.
    if (std::string(c.file).empty()) {
        for (const auto& entry : fs::directory_iterator(data)) fs::remove_all(entry.path());
    } else {
        const fs::path file = data / c.file;
        const std::string changed = c.change(readFile(file));
        // An ASSERT ends the case here, so a stale anchor shows up as such and not as a wrong exit
        // code further down.
        ASSERT_EQ(changed.find("anchor not found"), std::string::npos) << changed;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the program reads it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << changed;
    }

    const ProgramRun r = runQuimbly("--headless --scene Sandbox --frames 5 --stats --data " + data.string() + " " +
                                    profileArg());

    EXPECT_EQ(r.exitCode, 3) << r.output;
    // An emptied folder has no damaged file to name, so the message must name the scene list
    // instead.
    EXPECT_NE(r.output.find(std::string(c.file).empty() ? "scenes.json" : c.file), std::string::npos) << r.output;
    for (const std::string& word : c.says) EXPECT_NE(r.output.find(word), std::string::npos) << word << "\n" << r.output;
    // With --stats a run that gets through its frames prints a "frames:" line, so its absence
    // shows that the fault stopped the program first.
    EXPECT_EQ(r.output.find("frames:"), std::string::npos) << "no frame may run on bad data\n" << r.output;
    // "runtime error" is the phrase with which the undefined behaviour sanitizer reports a fault;
    // such a report need not change the exit code.
    EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << r.output;
    // Some inputs are tens of thousands of characters long, so a message that echoed the damaged
    // value would break this limit.
    EXPECT_LT(r.output.size(), 2000u) << "one short message\n" << r.output;
}

// The numbers probe two limits. 1e400 is beyond a double (about 1.8e308), and the expected message
// is "out of range". 1e39 fits a double but not a float (about 3.4e38), so it is the field that
// refuses it, with "expected a number" for the camera. Nesting is tried both far beyond the limit
// of 64 and, with 40 children, only a little beyond it. The cuts keep a half, a third or all but
// five characters of a file. The lambda at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Program, BadData,
    ::testing::Values(
        DataCase{"FieldNestedFiveThousandDeep", "scenes/Sandbox.json",
                 replacing(kCamera, R"("fieldOfView": )" + nested(5000, "[", "60", "]")), {"nested deeper than 64"}},
        DataCase{"ObjectsNestedFiveThousandDeep", "scenes/Sandbox.json",
                 replacing(kCamera, R"("fieldOfView": )" + nested(5000, R"({"a": )", "60", "}")),
                 {"nested deeper than 64"}},
        DataCase{"ChainOfThreeThousandChildren", "scenes/Sandbox.json",
                 replacing(kSandboxEntities, kSandboxEntities + childChain(3000) + ","), {"nested deeper than 64"}},
        DataCase{"FortyNestedChildren", "scenes/Sandbox.json",
                 replacing(kSandboxEntities, kSandboxEntities + childChain(40) + ","), {"nested deeper than 64"}},
        DataCase{"NumberBeyondTheDoubleRange", "scenes/Sandbox.json", replacing(kCamera, R"("fieldOfView": 1e400)"),
                 {"1e400", "out of range"}},
        DataCase{"NegativeNumberWithAHugeExponent", "scenes/Sandbox.json",
                 replacing(kCamera, R"("fieldOfView": -0.5e9999999999)"), {"out of range"}},
        DataCase{"NumberBeyondTheFloatRange", "scenes/Sandbox.json", replacing(kCamera, R"("fieldOfView": 1e39)"),
                 {"MainCamera", "fieldOfView", "expected a number"}},
        DataCase{"WrongType", "scenes/Sandbox.json", replacing(kCamera, R"("fieldOfView": "wide")"),
                 {"MainCamera", "fieldOfView", "expected a number"}},
        DataCase{"UnknownField", "scenes/Sandbox.json", replacing(kCamera, R"("fieldOfVision": 60)"),
                 {"MainCamera", "fieldOfVision", "unknown field"}},
        DataCase{"MissingTemplate", "scenes/Sandbox.json",
                 replacing("#templates/sandbox/crate", "#templates/sandbox/no-such-crate"), {"no-such-crate"}},
        DataCase{"TruncatedScene", "scenes/Sandbox.json",
                 [](const std::string& text) { return text.substr(0, text.size() / 2); }, {"invalid JSON"}},
        DataCase{"EmptyScene", "scenes/Sandbox.json", [](const std::string&) { return std::string(); },
                 {"invalid JSON"}},
        DataCase{"TemplateNestedTooDeep", "templates/sandbox/crate.json",
                 replacing(R"("mass": 1)", R"("mass": )" + nested(100, "[", "1", "]")), {"nested deeper than 64"}},
        DataCase{"TemplateNumberOutOfRange", "templates/sandbox/crate.json",
                 replacing(R"("mass": 1)", R"("mass": 1e400)"), {"out of range"}},
        DataCase{"TemplateTruncated", "templates/sandbox/crate.json",
                 [](const std::string& text) { return text.substr(0, text.size() - 5); }, {"invalid JSON"}},
        DataCase{"SceneListNamesAMissingScene", "scenes.json", replacing(R"("Sandbox")", R"("Sandbox", "Nowhere")"),
                 {"Nowhere"}},
        DataCase{"SceneListGravityOutOfRange", "scenes.json", replacing(R"("gravity": [0, -9.81])", R"("gravity": [0, -1e400])"),
                 {"out of range"}},
        DataCase{"SceneListPhysicsStepTooShort", "scenes.json", replacing(R"("fixedStep": 0.02)", R"("fixedStep": 1e-30)"),
                 {"fixedStep", "from 0.001 to 1"}},
        DataCase{"SceneListGravityBeyondTheFloatRange", "scenes.json",
                 replacing(R"("gravity": [0, -9.81])", R"("gravity": [0, 1e39])"), {"gravity", "expected an array of 2 numbers"}},
        DataCase{"SceneListNestedTooDeep", "scenes.json", replacing(R"("Sandbox")", nested(70000, "[", "1", "]")),
                 {"nested deeper than 64"}},
        DataCase{"AudioBankNumberOutOfRange", "audio/bank.json", replacing(R"("gain": 0.55)", R"("gain": 1e400)"),
                 {"out of range"}},
        DataCase{"AudioBankNumberBeyondTheFloatRange", "audio/bank.json",
                 replacing(R"("gain": 0.55)", R"("gain": 1e39)"), {"gain"}},
        DataCase{"AudioBankNestedTooDeep", "audio/bank.json",
                 replacing(R"("gain": 0.55)", R"("gain": )" + nested(5000, "[", "0.55", "]")), {"nested deeper than 64"}},
        DataCase{"AudioBankTruncated", "audio/bank.json",
                 [](const std::string& text) { return text.substr(0, text.size() / 3); }, {"invalid JSON"}},
        DataCase{"EmptyDataFolder", "", nullptr, {}}),
    [](const ::testing::TestParamInfo<DataCase>& info) { return std::string(info.param.name); });

// A recording changed by hand or damaged: the replay refuses it with exit 2.
struct RecordingCase {
    const char* name;
    // The complete contents of the recording file, unlike a data case, which changes an existing
    // file.
    std::string text;
    std::string says;
};

void PrintTo(const RecordingCase& c, std::ostream* out) { *out << c.name; }

// Builds a recording whose header is valid, so that a case shows only its own fault. `fields` goes
// in before "frames", and by default there is one frame of 0.016 seconds without events.
std::string recording(const std::string& fields, const std::string& frames = R"([[0.016, []]])") {
    return R"({"format": "quimbly-recording", "version": 1, "seed": 1, "scene": "Sandbox", )" + fields +
           (fields.empty() ? "" : ", ") + R"("frames": )" + frames + "}";
}

class BadRecording : public quimbly::test::ProgramFolder, public ::testing::WithParamInterface<RecordingCase> {};

TEST_P(BadRecording, EndsWithExitTwoNamingTheFile) {
    const RecordingCase& c = GetParam();
    const fs::path file = dir_ / "run.json";
    // As a temporary, the stream closes at the end of this line, before the replay opens the file.
    std::ofstream(file, std::ios::binary) << c.text;

    const ProgramRun r = runQuimbly("--headless --replay " + file.string() + " --stats " + profileArg());

    EXPECT_EQ(r.exitCode, 2) << r.output;
    // The message must hold the full path as given on the command line, where the data cases ask
    // only for the path below data/.
    EXPECT_NE(r.output.find(file.string()), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.says << "\n" << r.output;
    // Holds even where the fault lies in the second frame: the recording is refused as a whole,
    // before its first frame is played.
    EXPECT_EQ(r.output.find("frames:"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << r.output;
    EXPECT_LT(r.output.size(), 2000u) << "one short message\n" << r.output;
}

// The expected words show how far the reading gets. Text cut at 60 characters ends inside the key
// "scene", and 1e400 does not fit a double; both are refused as "not a Quimbly recording". 1e39 is
// a valid double but too large for a float, so the refusal names the frame, counted from 1: the
// bad event in the second entry gives "frame 2". The event id 9999999999 is likewise beyond a
// 32-bit int, whose largest value is 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Program, BadRecording,
    ::testing::Values(
        RecordingCase{"NoFrames", recording("", "[]"), "\"frames\" is empty"},
        RecordingCase{"FormatOfAnotherType", R"({"format": 1})", "not a Quimbly recording"},
        RecordingCase{"VersionNestedSeventyThousandDeep",
                      R"({"format": "quimbly-recording", "version": )" + nested(70000, "[", "1", "]") + "}",
                      "nested deeper than"},
        RecordingCase{"VersionOfAnotherType", R"({"format": "quimbly-recording", "version": {"major": 1}})",
                      "recording version an object"},
        RecordingCase{"Truncated", recording("").substr(0, 60), "not a Quimbly recording"},
        RecordingCase{"SeedNegative", R"({"format": "quimbly-recording", "version": 1, "seed": -1, "scene": "Sandbox", "frames": [[0.016, []]]})",
                      "\"seed\" should be a whole number"},
        RecordingCase{"SeedAFraction", R"({"format": "quimbly-recording", "version": 1, "seed": 1e30, "scene": "Sandbox", "frames": [[0.016, []]]})",
                      "\"seed\" should be a whole number"},
        RecordingCase{"SceneMissing", R"({"format": "quimbly-recording", "version": 1, "seed": 1, "frames": [[0.016, []]]})",
                      "\"scene\" is missing"},
        RecordingCase{"ThemeOfAnotherType", recording(R"("theme": 7)"), "\"theme\" should be a theme name"},
        RecordingCase{"FramesNotAList", recording("", "{}"), "\"frames\" should be a list"},
        RecordingCase{"FrameTimeBeyondTheFloatRange", recording("", "[[1e39, []]]"), "frame 1: expected [frame time"},
        RecordingCase{"FrameTimeNegative", recording("", "[[-1, []]]"), "frame 1: expected [frame time"},
        RecordingCase{"EventValueOutOfRange", recording("", R"([[0.016, [["tilt", 0, "", 1e400, 0, 0]]]])"),
                      "not a Quimbly recording"},
        RecordingCase{"EventValueBeyondTheFloatRange",
                      recording("", R"([[0.016, []], [0.016, [["tilt", 0, "", 1e39, 0, 0]]]])"), "frame 2: expected [kind"},
        RecordingCase{"EventIdBeyondTheIntRange",
                      recording("", R"([[0.016, [["touchBegin", 9999999999, "", 1, 1, 0]]]])"), "frame 1: expected [kind"},
        RecordingCase{"UnknownScene", R"({"format": "quimbly-recording", "version": 1, "seed": 1, "scene": "Nowhere", "frames": [[0.016, []]]})",
                      "no scene named \"Nowhere\""}),
    [](const ::testing::TestParamInfo<RecordingCase>& info) { return std::string(info.param.name); });

// A recorded screen size far beyond any screen is clamped, not converted out
// of the int range.
class Replay : public quimbly::test::ProgramFolder {};

// 2000000000 still fits a 32-bit int and 1e30 still fits a float, so neither is refused as the
// values in the cases above are. Converting 1e30 to an int without clamping would be undefined
// behaviour in C++.
TEST_F(Replay, AHugeRecordedScreenSizeIsClampedAndTheReplayRuns) {
    const fs::path file = dir_ / "run.json";
    std::ofstream(file) << recording("", R"([[0.016, [["screenSize", 2000000000, "", 1e30, 0, 0]]], [0.016, []]])");
    const ProgramRun r = runQuimbly("--headless --replay " + file.string() + " --stats " + profileArg());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Both recorded frames must be played, the one with the huge size and the empty one after it.
    EXPECT_NE(r.output.find("frames: 2\n"), std::string::npos) << r.output;
}

}  // namespace
