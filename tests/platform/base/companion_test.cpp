#include "platform/base/companion.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/base/message_box.h"
#include "platform/base/paths.h"
#include "tests/platform/base/scratch_dir.h"

namespace {

bool AppearsWithin(const std::string& path, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (std::filesystem::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(Companion, TheDataPathReachesTheProgramAsOneArgumentWithoutAShell) {
    ScratchDir dir;
    // Characters a shell would act on must arrive untouched.
    const std::string path = dir / "my dam; rm -rf x $(id) 'q'.wnd";
    ASSERT_TRUE(vh::StartProgram("/usr/bin/touch", {path}));
    EXPECT_TRUE(AppearsWithin(path, std::chrono::seconds(20)));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(Companion, AMissingProgramIsReported) {
    ScratchDir dir;
    EXPECT_FALSE(vh::StartProgram(dir / "wendal2", {"x"}));
    EXPECT_EQ(vh::LastSystemError(), ENOENT);
    EXPECT_FALSE(vh::StartCompanionProgram("no-such-program-beside-the-tests", {}));
    EXPECT_EQ(vh::LastSystemError(), ENOENT);
}

TEST(Companion, OnlyPlainNamesBesideTheRunningProgram) {
    EXPECT_EQ(vh::CompanionPath("wendal2"), vh::ExecutableFolder() + "wendal2");
    EXPECT_EQ(vh::CompanionPath("../bin/sh"), "");
    EXPECT_EQ(vh::CompanionPath(".."), "");
    EXPECT_EQ(vh::CompanionPath(""), "");
    EXPECT_FALSE(vh::StartCompanionProgram("../sh", {}));
    EXPECT_EQ(vh::LastSystemError(), EINVAL);
}

}  // namespace
