/*
 * Checks how the profile's location is chosen: the argument first, then QUIMBLY_PROFILE,
 * XDG_DATA_HOME and HOME. The fixture saves these variables before each test and restores them
 * afterwards, since they belong to the whole process. The last test shows what an empty path means
 * to the store.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <optional>

#include "platform/store/PreferencesStore.hpp"

namespace engine {
namespace {

constexpr std::array<const char*, 3> kVariables{"QUIMBLY_PROFILE", "XDG_DATA_HOME", "HOME"};

// Sets the variables the profile location depends on, and puts the previous
// values back afterwards.
class PreferencesStorePath : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::size_t i = 0; i < kVariables.size(); ++i) {
            const char* value = getenv(kVariables[i]);
            // The text is copied because a later setenv may overwrite what getenv pointed to. An
            // empty optional means the variable was unset, which differs from set but empty.
            saved_[i] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < kVariables.size(); ++i) set(kVariables[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }
    static void set(const char* name, const char* value) {
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }

private:
    std::array<std::optional<std::string>, kVariables.size()> saved_;
};

struct PathCase {
    const char* argument;
    const char* profile;  // QUIMBLY_PROFILE
    const char* dataHome;  // XDG_DATA_HOME
    const char* home;
    std::string expected;
};

TEST_F(PreferencesStorePath, FirstKnownPlaceWins) {
    // An empty argument or variable counts as absent, a relative data home is passed over for
    // HOME, and "/data/" does not lead to a double slash. With nothing set the path is empty.
    const std::vector<PathCase> cases{
        {"/arg/p.sqlite3", "/env/p.sqlite3", "/data", "/home/a", "/arg/p.sqlite3"},
        {nullptr, "/env/p.sqlite3", "/data", "/home/a", "/env/p.sqlite3"},
        {"", "/env/p.sqlite3", "/data", "/home/a", "/env/p.sqlite3"},
        {nullptr, nullptr, "/data", "/home/a", "/data/quimbly/profile.sqlite3"},
        {nullptr, "", "/data/", "/home/a", "/data/quimbly/profile.sqlite3"},
        {nullptr, nullptr, "relative/data", "/home/a", "/home/a/.local/share/quimbly/profile.sqlite3"},
        {nullptr, nullptr, "", "/home/a", "/home/a/.local/share/quimbly/profile.sqlite3"},
        {nullptr, nullptr, nullptr, "/home/a", "/home/a/.local/share/quimbly/profile.sqlite3"},
        {nullptr, nullptr, nullptr, nullptr, ""},
    };
    // Each case sets or unsets all three variables, so nothing carries over from the case before.
    for (const PathCase& c : cases) {
        set("QUIMBLY_PROFILE", c.profile);
        set("XDG_DATA_HOME", c.dataHome);
        set("HOME", c.home);
        EXPECT_EQ(PreferencesStore::defaultPath(c.argument), c.expected)
            << "argument " << (c.argument ? c.argument : "none") << ", profile " << (c.profile ? c.profile : "unset")
            << ", data home " << (c.dataHome ? c.dataHome : "unset") << ", home " << (c.home ? c.home : "unset");
    }
}

TEST(PreferencesStore, EmptyPathKeepsTheStoreInMemory) {
    // The braces matter: with std::string() this line would declare a function.
    PreferencesStore store(std::string{});
    store.setInt("Coins", 2);
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.getInt("Coins"), 2);
}

}  // namespace
}  // namespace engine
