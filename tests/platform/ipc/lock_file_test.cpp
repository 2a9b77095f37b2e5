#include "platform/ipc/lock_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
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

// Another program's run: a child process that holds the kernel lock on the file until it is killed.
class LockingProcess {
  public:
    explicit LockingProcess(const std::string& path) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // Only system calls after the fork.
            const int fd = open(path.c_str(), O_RDWR | O_CREAT, 0666);
            const char ok = fd >= 0 && flock(fd, LOCK_EX) == 0 ? '1' : '0';
            if (write(ready[1], &ok, 1) != 1) _exit(1);
            for (;;) pause();
        }
        char ok = '0';
        locked_ = pid_ > 0 && read(ready[0], &ok, 1) == 1 && ok == '1';
        close(ready[0]);
        close(ready[1]);
    }
    ~LockingProcess() { Kill(); }
    bool Locked() const { return locked_; }
    // Ends as a crash would: no clean-up of its own.
    void Kill() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    bool locked_ = false;
};

TEST_F(RunLockFile, IsAnEmptyFileThatExistsWhileTheRunHoldsIt) {
    EXPECT_EQ(vh::CheckRunLockFile(path_), vh::RunLockState::Absent);
    {
        vh::RunLock lock;
        ASSERT_EQ(lock.Take(path_), vh::RunLockResult::Created);
        EXPECT_TRUE(lock.Held());
        EXPECT_EQ(std::filesystem::file_size(path_), 0u);
        EXPECT_EQ(vh::CheckRunLockFile(path_), vh::RunLockState::Held);
        EXPECT_TRUE(vh::IsRunLockHeld(path_));
        // A second run, in this program or another, is refused while the first lives.
        vh::RunLock second;
        EXPECT_EQ(second.Take(path_), vh::RunLockResult::HeldByAnother);
        EXPECT_FALSE(second.Held());
        lock.Release();
        EXPECT_FALSE(lock.Held());
        EXPECT_EQ(vh::CheckRunLockFile(path_), vh::RunLockState::Absent);
        lock.Release();  // once only
        ASSERT_EQ(lock.Take(path_), vh::RunLockResult::Created);
    }
    EXPECT_EQ(vh::CheckRunLockFile(path_), vh::RunLockState::Absent);  // released with its holder
    EXPECT_TRUE(vh::RemoveRunLockFile(path_));  // removing a missing lock is no failure
}

// Whatever a file in the lock's place holds, only a live holder's kernel lock makes it a running one.
TEST_F(RunLockFile, TellsALeftoverLockFromARunningOne) {
    struct Case {
        const char* name;
        std::string text;
        mode_t mode;
    } cases[] = {
        {"empty", "", 0644},
        {"an older program's process id", std::to_string(getpid()) + " 0\r\n", 0644},
        {"unreadable", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.text);
        ASSERT_EQ(chmod(path_.c_str(), c.mode), 0);
        EXPECT_EQ(vh::CheckRunLockFile(path_), vh::RunLockState::Stale);
        EXPECT_FALSE(vh::IsRunLockHeld(path_));
        vh::RunLock lock;
        EXPECT_EQ(lock.Take(path_), vh::RunLockResult::Created);
        EXPECT_EQ(std::filesystem::file_size(path_), 0u);
        lock.Release();
    }
}

TEST_F(RunLockFile, ARunOfAnotherProgramHoldsItUntilThatProgramDies) {
    LockingProcess other(path_);
    ASSERT_TRUE(other.Locked());
    EXPECT_EQ(vh::CheckRunLockFile(path_), vh::RunLockState::Held);
    vh::RunLock lock;
    EXPECT_EQ(lock.Take(path_), vh::RunLockResult::HeldByAnother);
    EXPECT_TRUE(std::filesystem::exists(path_));  // the other run's lock is left alone

    other.Kill();
    EXPECT_EQ(vh::CheckRunLockFile(path_), vh::RunLockState::Stale);
    EXPECT_EQ(lock.Take(path_), vh::RunLockResult::Created);
    EXPECT_EQ(vh::CheckRunLockFile(path_), vh::RunLockState::Held);
}

TEST_F(RunLockFile, IsNeverWrittenThroughALink) {
    // Someone else's link in a shared folder: the lock replaces the link and leaves the file it names.
    const std::string victim = folder_ + "/profile";
    std::ofstream(victim) << "keep me\n";
    ASSERT_EQ(symlink(victim.c_str(), path_.c_str()), 0);
    EXPECT_EQ(vh::CheckRunLockFile(path_), vh::RunLockState::Stale);
    vh::RunLock lock;
    ASSERT_EQ(lock.Take(path_), vh::RunLockResult::Created);
    std::ifstream in(victim);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(path_));
}

// A folder the user may read but not write. The superuser writes anywhere, so there the lock is taken by a
// child that has given up the superuser's rights, in a folder of the superuser's own.
vh::RunLockResult TakeInAReadOnlyFolder(const std::string& folder, const std::string& path) {
    if (geteuid() != 0) {
        if (chmod(folder.c_str(), 0555) != 0) return vh::RunLockResult::Created;
        vh::RunLock lock;
        const vh::RunLockResult result = lock.Take(path);
        chmod(folder.c_str(), 0700);
        return result;
    }
    if (chmod(folder.c_str(), 0755) != 0) return vh::RunLockResult::Created;
    const pid_t child = fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(100);
        vh::RunLock lock;
        _exit(static_cast<int>(lock.Take(path)));
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 100)
        return vh::RunLockResult::Created;
    return static_cast<vh::RunLockResult>(WEXITSTATUS(status));
}

TEST_F(RunLockFile, AFolderThatCannotBeWrittenIsNoOtherRun) {
    EXPECT_EQ(TakeInAReadOnlyFolder(folder_, path_), vh::RunLockResult::Failed);
    EXPECT_EQ(vh::CheckRunLockFile(path_), vh::RunLockState::Absent);
    // A live run's lock in such a folder is still told as held.
    LockingProcess other(path_);
    ASSERT_TRUE(other.Locked());
    ASSERT_EQ(chmod(path_.c_str(), 0644), 0);
    EXPECT_EQ(TakeInAReadOnlyFolder(folder_, path_), vh::RunLockResult::HeldByAnother);
}

}  // namespace
