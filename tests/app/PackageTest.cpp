// The Debian package, built by CPack from this build, unpacked with dpkg -x
// into a temporary root and run from there: the game, its data, the desktop
// entry and the icon in every size, and the package's version in --version.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/ProgramRun.hpp"

namespace fs = std::filesystem;

namespace {

std::string shell(const std::string& command, int& exitCode) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    const int status = pclose(pipe);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

class Package : public quimbly::test::ProgramFolder {};

TEST_F(Package, InstallsIntoAnEmptyRootAndRunsFromThere) {
    int rc = -1;
    const std::string built = shell("cd " + std::string(QUIMBLY_BUILD_DIR) + " && cpack -G DEB -B " + (dir_ / "pkg").string(), rc);
    ASSERT_EQ(rc, 0) << built;
    fs::path deb;
    for (const auto& entry : fs::directory_iterator(dir_ / "pkg"))
        if (entry.path().extension() == ".deb") deb = entry.path();
    ASSERT_FALSE(deb.empty()) << built;
    EXPECT_EQ(deb.filename().string(), std::string("quimbly_") + QUIMBLY_PACKAGE_VERSION + "_amd64.deb");

    const fs::path root = dir_ / "root";
    const std::string unpacked = shell("dpkg -x " + deb.string() + " " + root.string(), rc);
    ASSERT_EQ(rc, 0) << unpacked;
    const fs::path usr = root / "usr";
    for (const char* file : {"bin/quimbly", "share/applications/quimbly.desktop", "share/quimbly/data/scenes.json",
                             "share/quimbly/data/audio/bank.json"})
        EXPECT_TRUE(fs::is_regular_file(usr / file)) << file;
    for (const char* size : {"16x16", "32x32", "48x48", "64x64", "128x128", "256x256", "512x512"})
        EXPECT_GT(fs::file_size(usr / "share/icons/hicolor" / size / "apps/quimbly.png"), 0u) << size;
    std::ifstream desktop(usr / "share/applications/quimbly.desktop");
    std::stringstream entry;
    entry << desktop.rdbuf();
    for (const char* line : {"Exec=quimbly\n", "Icon=quimbly\n", "Type=Application\n", "Categories=Game;"})
        EXPECT_NE(entry.str().find(line), std::string::npos) << line;

    const std::string binary = (usr / "bin/quimbly").string();
    const std::string version = shell(binary + " --version", rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(version, std::string("quimbly ") + QUIMBLY_PACKAGE_VERSION + "\n");
    const std::string fields = shell("dpkg-deb -f " + deb.string() + " Version Section", rc);
    EXPECT_NE(fields.find(std::string("Version: ") + QUIMBLY_PACKAGE_VERSION), std::string::npos) << fields;

    // Its own data, beside it in the root, is what it plays: a folder that
    // lacks the main level cannot start it.
    const std::string run = shell("env -u QUIMBLY_DATA " + binary + " --headless --scene MainLevel --frames 30 --stats " +
                                      profileArg(),
                                  rc);
    EXPECT_EQ(rc, 0) << run;
    EXPECT_NE(run.find("frames: 30\n"), std::string::npos) << run;
    fs::rename(usr / "share/quimbly/data/scenes/MainLevel.json", dir_ / "MainLevel.json");
    shell("env -u QUIMBLY_DATA " + binary + " --headless --scene MainLevel --frames 30 " + profileArg(), rc);
    EXPECT_NE(rc, 0) << "the installed data was not the one used";
}

}  // namespace
