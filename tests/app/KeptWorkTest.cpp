// The program keeps what comes out the same at every start in the user's
// cache folder: the second start draws the very same first frame from it,
// and a folder of damaged files is made whole again, with the same picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/store/StoreTestSupport.hpp"
#include "support/ProgramRun.hpp"

namespace fs = std::filesystem;

namespace {

using quimbly::test::ProgramRun;
using quimbly::test::runQuimbly;

class KeptWork : public quimbly::test::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        if (const char* old = std::getenv("XDG_CACHE_HOME")) saved_ = old;
        setenv("XDG_CACHE_HOME", (dir_ / "cache").c_str(), 1);
    }
    void TearDown() override {
        if (saved_) setenv("XDG_CACHE_HOME", saved_->c_str(), 1);
        else unsetenv("XDG_CACHE_HOME");
        ProgramFolder::TearDown();
    }
    fs::path kept() const { return dir_ / "cache" / "quimbly"; }
    // The first frame of a run, as a PNG's bytes.
    std::string firstFrame(const std::string& name) {
        const fs::path png = dir_ / name;
        const ProgramRun r = runQuimbly("--headless --scene MainLevel --frames 2 --seed 4 --screenshot " + png.string() +
                                        " " + profileArg(name + ".sqlite3"));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return engine::test::readBytes(png.string());
    }
    std::map<fs::path, uintmax_t> keptFiles() const {
        std::map<fs::path, uintmax_t> out;
        if (!fs::exists(kept())) return out;
        for (const auto& e : fs::recursive_directory_iterator(kept()))
            if (e.is_regular_file()) out[e.path()] = e.file_size();
        return out;
    }

    std::optional<std::string> saved_;
};

TEST_F(KeptWork, ASecondStartDrawsTheSameFrameFromWhatTheFirstKeptAndDamagedFilesAreMadeAgain) {
    const std::string first = firstFrame("first.png");
    ASSERT_FALSE(first.empty());
    const auto files = keptFiles();
    EXPECT_TRUE(fs::exists(kept() / "data-checked"));
    EXPECT_TRUE(fs::exists(kept() / "textures" / "stone.rgba"));
    EXPECT_FALSE(fs::is_empty(kept() / "glyphs"));
    EXPECT_FALSE(fs::exists(kept() / "music-stems.bin")) << "headless, the music is never rendered or kept";

    EXPECT_EQ(firstFrame("second.png"), first) << "drawn from the kept textures, glyphs and checked data";
    EXPECT_EQ(keptFiles(), files) << "nothing made again";

    for (const auto& [file, size] : files) fs::resize_file(file, size / 2);
    EXPECT_EQ(firstFrame("third.png"), first) << "damaged kept files are not used";
    EXPECT_EQ(keptFiles(), files) << "and are made whole again";
}

}  // namespace
