// The quimbly program as a person runs it: exit codes, messages, --stats and
// --profile-dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/PreferencesStore.hpp"
#include "support/ProgramRun.hpp"

namespace fs = std::filesystem;

namespace {

using quimbly::test::ProgramRun;
using quimbly::test::runQuimbly;

// Adds nothing to ProgramFolder. Each test starts the built program through runQuimbly and judges
// it only by its exit code and the text it prints, so a reworded message or stats label has to be
// changed here too.
class ProgramTest : public quimbly::test::ProgramFolder {};

TEST_F(ProgramTest, CommandLineFaultsExitWithTwoAndSayWhatIsWrong) {
    // `args` goes in front of the profile argument; `says` is a piece of the message, matched
    // anywhere in the output.
    struct Case { const char* args; const char* says; };
    // 18446744073709551616 is 2^64, one more than a 64-bit unsigned number can hold, so it must be
    // refused rather than wrap to 0. In the cases that end in a bare --seed or --frames, the text
    // of profileArg() comes next, so the option that lacks its value is not the last thing on the
    // command line.
    const Case cases[] = {
        {"--no-such-option", "no-such-option"},
        {"--frames lots", "frames"},
        {"--seed", "seed"},
        {"--headless --scene NoSuchScene", "no scene named \"NoSuchScene\""},
        {"--headless --frames 18446744073709551616", "--frames: expected a whole number from 0 to 18446744073709551615"},
        {"--headless --frames -1", "--frames: expected a whole number"},
        {"--headless --frames 0x10", "--frames: expected a whole number"},
        {"--headless --seed 99999999999999999999999", "--seed: expected a whole number"},
        {"--headless --seed -1", "--seed: expected a whole number"},
        {"--headless --frames --scene Sandbox", "--frames needs a value (--scene is an option)"},
        {"--headless --scene Sandbox --frames", "--frames needs a value"},
        {"--headless --scene Sandbox --frames 5 --record /nonexistent-folder/run.json", "--record /nonexistent-folder/run.json: cannot write"},
    };
    // The checks inside are EXPECT, not ASSERT, so one failing case does not hide those after it;
    // each prints its arguments to tell them apart.
    for (const Case& c : cases) {
        const ProgramRun r = runQuimbly(std::string(c.args) + " " + profileArg());
        EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
        // The limit covers the whole output, so printing the full help text along with the error
        // would soon break it.
        EXPECT_LT(r.output.size(), 400u) << "a short message\n" << r.output;
    }
}

TEST_F(ProgramTest, HelpAndVersionExitWithZero) {
    const ProgramRun help = runQuimbly("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    const ProgramRun version = runQuimbly("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(version.output.find("quimbly "), std::string::npos);
}

// The scene list itself is well formed and the fault sits one level down, in the scene it names: a
// word where the collider's size belongs. The message must lead to that file and that field.
TEST_F(ProgramTest, BadDataExitsWithThreeBeforeTheFirstFrameNamingTheFault) {
    const fs::path data = dir_ / "data";
    fs::create_directories(data / "scenes");
    // Each unnamed stream is destroyed at the end of its statement, which flushes and closes the
    // file before the program reads it.
    std::ofstream(data / "scenes.json") << R"({ "scenes": ["Broken"] })";
    std::ofstream(data / "scenes" / "Broken.json")
        << R"({ "entities": [ { "name": "Box", "components": [ { "type": "BoxCollider", "size": "big" } ] } ] })";
    // --stats is what gives the last check its meaning: a run that got as far as its figures would
    // print a "frames:" line.
    const ProgramRun r = runQuimbly("--headless --frames 10 --stats --data " + data.string() + " " + profileArg());
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find("scenes/Broken.json"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("size"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("frames:"), std::string::npos) << "no frame may run on bad data\n" << r.output;
}

TEST_F(ProgramTest, AHeadlessRunPrintsItsFiguresAtExit) {
    const ProgramRun r = runQuimbly("--headless --scene Sandbox --frames 600 --stats --seed 1 " + profileArg());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("frames: 600\n"), std::string::npos) << r.output;
    // Frames run at 60 a second and physics at 50, so 600 frames are 10 seconds and 500 steps. A
    // change to either rate changes this number.
    EXPECT_NE(r.output.find("physics steps: 500\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("scene: Sandbox\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("live entities: "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("max live entities: "), std::string::npos) << r.output;
}

// The level starts its run at once: the character stands on the floor where
// it was placed, alive, and the clock runs.
TEST_F(ProgramTest, TheMainLevelStartsARunAtOnce) {
    const ProgramRun r = runQuimbly("--headless --scene MainLevel --frames 60 --stats --seed 1 " + profileArg());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("player state: grounded\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("deaths: 0\n"), std::string::npos) << r.output;
    // The line end in the pattern pins the whole value; without it "time scale: 10" would match as
    // well.
    EXPECT_NE(r.output.find("time scale: 1\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("objectives claimed: 0\n"), std::string::npos) << r.output;
}

// Without a sound device the player reads the game's one warning, not the
// sound library's own lines. ALSA is pointed at a card no machine has (and
// the window at no display), so this holds with or without a sound card.
TEST_F(ProgramTest, WithoutASoundDeviceOnlyTheGamesWarningIsPrinted) {
    // --headless is left out so that the program tries to open sound. The second argument changes
    // the environment: -u removes a variable, NAME=value sets one.
    const ProgramRun r = runQuimbly("--scene Sandbox --frames 3 " + profileArg(),
                                    "-u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=alsa AUDIODEV=hw:77");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("no sound device"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("ALSA lib"), std::string::npos) << r.output;
}

// Without a display the player reads the game's warning once, and no video
// library's complaint about the display it could not find.
TEST_F(ProgramTest, WithoutADisplayTheGameWarnsOnceAndGoesOnHeadless) {
    // SDL_VIDEODRIVER is removed too, since a driver chosen by the machine running the tests could
    // open a window without any display.
    const ProgramRun r = runQuimbly("--scene Sandbox --frames 3 --stats " + profileArg(),
                                    "-u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("frames: 3\n"), std::string::npos) << r.output;
    const size_t first = r.output.find("running headless");
    // This has to stop the test: npos + 1 wraps to 0, so the search below would start over, find
    // nothing and pass.
    ASSERT_NE(first, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("running headless", first + 1), std::string::npos) << "said once\n" << r.output;
    EXPECT_EQ(r.output.find("XDG_RUNTIME_DIR"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, ProfileDumpPrintsEveryStoredKeyWithItsType) {
    {
        // The inner block closes the store before the program opens the same file.
        engine::PreferencesStore store(profilePath());
        store.setInt("Coins", 1250);
        store.setFloat("MusicVolume", 0.5f);
        store.setString("LastObjectiveClick", "638712345678901234");
    }
    const ProgramRun r = runQuimbly("--profile-dump " + profileArg());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Coins (int): 1250"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("MusicVolume (float): 0.5"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("LastObjectiveClick (string): 638712345678901234"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, ARecordedRunReplaysToTheSameFiguresAndAStrangeFileIsRefused) {
    const std::string rec = (dir_ / "run.rec").string();
    const ProgramRun recorded = runQuimbly("--headless --scene Sandbox --frames 300 --seed 9 --stats --record " + rec + " " + profileArg());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    // Scene, seed and frame count are not given again, so the replay can match only if it takes
    // them from the recording.
    const ProgramRun replayed = runQuimbly("--replay " + rec + " --stats " + profileArg());
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    // Compares from "frames:" to the end, leaving out whatever was printed earlier. If the label
    // is absent, substr throws and the test fails.
    auto figures = [](const std::string& out) { return out.substr(out.find("frames:")); };
    EXPECT_EQ(figures(replayed.output), figures(recorded.output));

    std::ofstream(dir_ / "notes.txt") << "shopping list";
    const ProgramRun refused = runQuimbly("--replay " + (dir_ / "notes.txt").string() + " " + profileArg());
    // A strange recording counts as a command line fault, code 2, not as bad game data, code 3.
    EXPECT_EQ(refused.exitCode, 2) << refused.output;
    EXPECT_NE(refused.output.find("not a Quimbly recording"), std::string::npos) << refused.output;
}

}  // namespace
