/*
 * Checks where a log message goes: to live Capture objects, to stderr and to open files. The
 * message is formatted first and then handed to these outputs; the console level holds lines back
 * from stderr but not from captures or files. Console level and open files are global, so the
 * fixture resets both after each test.
 */
#include "platform/services/Log.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using engine::log::Capture;
using engine::log::Level;

class ServicesLog : public ::testing::Test {
protected:
    void TearDown() override {
        // The stderr test expects info lines without setting a level first, so a test that raised
        // it must not leave it raised.
        engine::log::setConsoleLevel(Level::Info);
        engine::log::closeFiles();
    }
};

TEST_F(ServicesLog, CaptureRecordsFormattedLinesWithTheirLevel) {
    Capture capture;
    engine::log::info("spawned {} blocks", 3);
    engine::log::warn("no {}", "sound device");
    engine::log::error("bad field {:.1f}", 2.25);

    ASSERT_EQ(capture.lines().size(), 3u);
    EXPECT_EQ(capture.lines()[0].level, Level::Info);
    EXPECT_EQ(capture.lines()[0].text, "spawned 3 blocks");
    // 2.25 is exact in binary, so one decimal is a true tie and goes to the even digit, 2.2.
    EXPECT_EQ(capture.lines()[2].text, "bad field 2.2");
    EXPECT_TRUE(capture.contains("sound device"));
    EXPECT_TRUE(capture.contains(Level::Warning, "sound"));
    // The word was logged as a warning, so a search limited to errors must miss it.
    EXPECT_FALSE(capture.contains(Level::Error, "sound"));
    EXPECT_FALSE(capture.contains("missing"));

    capture.clear();
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(ServicesLog, NestedCapturesEachSeeTheirOwnLifetime) {
    Capture outer;
    engine::log::info("before");
    {
        // The inner capture lives only in this block. It must not take lines away from the outer
        // one, which ends with all three, and its end must not stop the outer one from recording.
        Capture inner;
        engine::log::info("during");
        ASSERT_EQ(inner.lines().size(), 1u);
        EXPECT_EQ(inner.lines()[0].text, "during");
    }
    engine::log::info("after");
    ASSERT_EQ(outer.lines().size(), 3u);
    EXPECT_EQ(outer.lines()[2].text, "after");
}

TEST_F(ServicesLog, StderrShowsLevelNameAndHonoursConsoleLevel) {
    Capture capture;
    // Redirects stderr until GetCapturedStderr is called, so both calls have to enclose all the
    // logging under test.
    testing::internal::CaptureStderr();
    engine::log::info("one");
    engine::log::warn("two");
    engine::log::error("three");
    engine::log::setConsoleLevel(Level::Error);
    engine::log::info("quiet info");
    engine::log::warn("quiet warning");
    engine::log::error("loud");
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(err, "[info] one\n[warning] two\n[error] three\n[error] loud\n");
    EXPECT_TRUE(capture.contains(Level::Info, "quiet info"));  // captures get every level
}

TEST_F(ServicesLog, FileIsAppendedToAndOpenedOnceForOnePath) {
    // The process id keeps test runs going on at the same time from sharing a file.
    const auto path = std::filesystem::path(testing::TempDir()) / ("quimbly_log_test_" + std::to_string(getpid()) + ".log");
    { std::ofstream(path) << "earlier run\n"; }

    engine::log::setConsoleLevel(Level::Error);  // keeps the test output clean
    engine::log::openFile(path.string());
    // Opening the same path again must not add a second output, or the line below would be written
    // twice.
    engine::log::openFile(path.string());
    engine::log::info("hello file");
    // Closed before the file is read back, and before one more message that must not reach it.
    engine::log::closeFiles();
    engine::log::info("not in the file");

    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    const std::string content = text.str();
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix: the earlier content is still first.
    EXPECT_EQ(content.rfind("earlier run\n", 0), 0u);
    const std::string line = "[info] hello file\n";
    const auto first = content.find(line);
    ASSERT_NE(first, std::string::npos);
    // The search starts just past the first match, so a hit would mean a duplicate line.
    EXPECT_EQ(content.find(line, first + line.size()), std::string::npos);
    EXPECT_EQ(content.find("not in the file"), std::string::npos);
    std::filesystem::remove(path);
}

TEST_F(ServicesLog, UnopenableFileIsAWarningNotAFailure) {
    engine::log::setConsoleLevel(Level::Error);
    const auto blocker = std::filesystem::path(testing::TempDir()) / ("quimbly_log_blocker_" + std::to_string(getpid()));
    { std::ofstream(blocker) << "a file where a folder should be"; }
    // Has to exist before openFile is called to see its warning. The raised console level hides
    // that warning from stderr only.
    Capture capture;
    // The path treats a regular file as a folder, so opening it fails for any user.
    engine::log::openFile((blocker / "game.log").string());
    EXPECT_TRUE(capture.contains(Level::Warning, "could not open log file"));
    std::filesystem::remove(blocker);
}

}  // namespace
