#pragma once
// A fresh, empty folder of the running test's own: its name carries the process and the test, so tests
// run in parallel processes never meet in it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace vh::test {

inline std::string MakeTestFolder(const std::string& prefix) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string folder = ::testing::TempDir() + prefix + std::to_string(::getpid()) + "_" +
                               info->test_suite_name() + "_" + info->name();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace vh::test
