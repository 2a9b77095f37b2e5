#include "platform/ipc/lock_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class RunLockFile : public testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/vh_lock_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        path_ = folder_ + "/dam.lkv";
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    void Write(const std::string& text) { std::ofstream(path_) << text; }

    std::string folder_;
    std::string path_;
};

int DeadProcessId() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

TEST_F(RunLockFile, HoldsTheProcessIdWhileTheRunGoesOn) {
    EXPECT_EQ(vh::CheckRunLockFile(path_), vh::RunLockState::Absent);
    ASSERT_EQ(vh::CreateRunLockFile(path_), vh::RunLockResult::Created);
    std::ifstream in(path_);
    int pid = 0;
    in >> pid;
    EXPECT_EQ(pid, getpid());
    EXPECT_EQ(vh::CheckRunLockFile(path_), vh::RunLockState::Held);
    EXPECT_TRUE(vh::IsRunLockHeld(path_));
    ASSERT_TRUE(vh::RemoveRunLockFile(path_));
    EXPECT_EQ(vh::CheckRunLockFile(path_), vh::RunLockState::Absent);
    EXPECT_TRUE(vh::RemoveRunLockFile(path_));  // removing a missing lock is no failure
}

TEST_F(RunLockFile, TellsALeftoverLockFromARunningOne) {
    const std::string self = std::to_string(getpid());
    const unsigned long long start = vh::ProcessStartTime(getpid());
    ASSERT_NE(start, 0u);
    struct Case {
        const char* name;
        std::string text;
        vh::RunLockState state;
    } cases[] = {
        {"process that ended", std::to_string(DeadProcessId()) + " 0\r\n", vh::RunLockState::Stale},
        {"process id reused", self + " " + std::to_string(start + 1) + "\r\n", vh::RunLockState::Stale},
        {"same process", self + " " + std::to_string(start) + "\r\n", vh::RunLockState::Held},
        {"id without start time", self + "\r\n", vh::RunLockState::Held},
        {"empty: being written", "", vh::RunLockState::Held},
        {"not a number", "busy\r\n", vh::RunLockState::Held},
        {"id out of range", "99999999999\r\n", vh::RunLockState::Held},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.text);
        EXPECT_EQ(vh::CheckRunLockFile(path_), c.state);
        EXPECT_EQ(vh::IsRunLockHeld(path_), c.state == vh::RunLockState::Held);
    }
}

TEST_F(RunLockFile, ASecondRunIsRefusedWhileTheFirstLivesAndALeftoverIsReplaced) {
    // This process stands for the first run; a lock it holds keeps every other start out, its own too.
    ASSERT_EQ(vh::CreateRunLockFile(path_), vh::RunLockResult::Created);
    EXPECT_EQ(vh::CreateRunLockFile(path_), vh::RunLockResult::HeldByAnother);
    std::ifstream held(path_);
    int holder = 0;
    held >> holder;
    EXPECT_EQ(holder, getpid());

    Write(std::to_string(DeadProcessId()) + " 0\r\n");
    EXPECT_EQ(vh::CreateRunLockFile(path_), vh::RunLockResult::Created);
    std::ifstream taken(path_);
    taken >> holder;
    EXPECT_EQ(holder, getpid());
}

TEST_F(RunLockFile, IsNeverWrittenThroughALink) {
    // Someone else's link in a shared folder: the lock replaces the link and leaves the file it names.
    const std::string victim = folder_ + "/profile";
    std::ofstream(victim) << "keep me\n";
    ASSERT_EQ(symlink(victim.c_str(), path_.c_str()), 0);
    EXPECT_EQ(vh::CheckRunLockFile(path_), vh::RunLockState::Stale);
    ASSERT_EQ(vh::CreateRunLockFile(path_), vh::RunLockResult::Created);
    std::ifstream in(victim);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(path_));
}

}  // namespace
