/*
 * Checks that a value is already in the file when its setter returns. A forked child opens the
 * store, writes two values and then sends one byte through a pipe. On that byte the parent kills
 * it with SIGKILL, so no destructor or later save can help, and reads the file through a store of
 * its own.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/PreferencesStore.hpp"
#include "platform/store/StoreTestSupport.hpp"

namespace engine {
namespace {

// Runs in the forked child: writes, tells the parent, then waits to be killed.
[[noreturn]] void writeAndWait(const std::string& path, int signalFd) {
    PreferencesStore store(path);
    char done = 'x';
    if (store.persistent()) {
        store.setInt("Coins", 2);
        store.setInt("Gems", 7);
        done = 'k';
    }
    if (write(signalFd, &done, 1) != 1) _exit(3);
    for (;;) pause();
}

TEST(PreferencesStoreDurability, WriteSurvivesSigkillRightAfterTheSetterReturns) {
    test::TempDir dir;
    const std::string path = dir.file("profile.sqlite3");
    {
        PreferencesStore store(path);
        store.setInt("Coins", 1);
    }  // closed before the fork: a connection must not cross into the child

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        writeAndWait(path, fds[1]);
    }
    // While the parent held this end open, read could not see end of file if the child died early.
    close(fds[1]);
    char done = 0;
    const ssize_t got = read(fds[0], &done, 1);
    close(fds[0]);
    // The kill and the wait come before the checks on the byte, so a failed check leaves no child
    // behind.
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 1);
    ASSERT_EQ(done, 'k') << "the child could not open the store";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    PreferencesStore reopened(path);
    EXPECT_EQ(reopened.getInt("Coins"), 2);
    EXPECT_EQ(reopened.getInt("Gems"), 7);
}

}  // namespace
}  // namespace engine
