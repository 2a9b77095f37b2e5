// One launcher per user: the first start holds the lock and listens, a later start hands over to it and
// ends, and a lock nobody holds any more does not stop the next start.
#include "setup/launcher/single_instance.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/ipc/runtime_folder.h"
#include "platform/ipc/session_id.h"

namespace {

using vh::setup::InstanceClaim;
using namespace std::chrono_literals;

class SingleLauncher : public ::testing::Test {
  protected:
    void SetUp() override {
        // Short: a socket's path has little room.
        char pattern[] = "/tmp/vh_sl_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        runtime_ = pattern;
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        oldRuntime_ = old ? old : "";
        setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    }
    void TearDown() override {
        if (oldRuntime_.empty())
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", oldRuntime_.c_str(), 1);
        std::filesystem::remove_all(runtime_);
    }

    static bool WaitFor(const std::atomic<int>& count, int value) {
        for (int i = 0; i < 100 && count.load() < value; ++i) std::this_thread::sleep_for(30ms);
        return count.load() >= value;
    }

    std::string runtime_;
    std::string oldRuntime_;
};

TEST_F(SingleLauncher, ALaterStartHandsOverToTheFirstUntilItHasEnded) {
    std::atomic<int> cameForward{0};
    vh::setup::SingleInstance first;
    ASSERT_EQ(first.Claim("suitesetup", vh::MakeSessionId(), [&] { ++cameForward; }), InstanceClaim::First);
    for (int start = 1; start <= 2; ++start) {
        vh::setup::SingleInstance later;
        EXPECT_EQ(
            later.Claim("suitesetup", vh::MakeSessionId(), [] { ADD_FAILURE() << "asked the later start"; }),
            InstanceClaim::HandedOver);
        EXPECT_TRUE(WaitFor(cameForward, start));
    }
    // Another program's lock of its own is no launcher.
    vh::setup::SingleInstance other;
    EXPECT_EQ(other.Claim("othersetup", vh::MakeSessionId(), nullptr), InstanceClaim::First);
    first.Release();
    vh::setup::SingleInstance next;
    EXPECT_EQ(next.Claim("suitesetup", vh::MakeSessionId(), nullptr), InstanceClaim::First);
}

TEST_F(SingleLauncher, ALockLeftByALauncherThatCrashedIsTakenOver) {
    const std::string folder = vh::RuntimeFolder();
    ASSERT_FALSE(folder.empty());
    std::ofstream(folder + "suitesetup.lock") << "";
    vh::setup::SingleInstance launcher;
    EXPECT_EQ(launcher.Claim("suitesetup", vh::MakeSessionId(), nullptr), InstanceClaim::First);
}

// A first launcher that holds its lock but does not answer (hung, or still starting after the time
// given) is not joined by a second window: the later start ends all the same.
TEST_F(SingleLauncher, ALaterStartEndsWhenTheFirstDoesNotAnswer) {
    const std::string folder = vh::RuntimeFolder();
    ASSERT_FALSE(folder.empty());
    vh::RunLock held;
    ASSERT_EQ(held.Take(folder + "suitesetup.lock"), vh::RunLockResult::Created);
    vh::setup::SingleInstance later;
    EXPECT_EQ(later.Claim("suitesetup", vh::MakeSessionId(), nullptr, 200), InstanceClaim::HandedOver);
}

TEST_F(SingleLauncher, WithoutAPrivateRuntimeFolderTheLauncherRunsAlone) {
    std::filesystem::permissions(runtime_, std::filesystem::perms::all);
    std::filesystem::create_directories(runtime_ + "/varnholt");
    std::filesystem::permissions(runtime_ + "/varnholt", std::filesystem::perms::all);
    vh::setup::SingleInstance launcher;
    EXPECT_EQ(launcher.Claim("suitesetup", vh::MakeSessionId(), nullptr), InstanceClaim::Alone);
}

}  // namespace
