// Wendal CONTOUR run as a batch job with something that is no file in the place of one of its inputs: a
// FIFO without a writer, or a link to an endless device. The program never waits on it nor reads it: it
// says which file it cannot open and ends with a failure.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/programs/workflow/program_run.h"

namespace {

namespace fs = std::filesystem;

TEST(InputStandIns, WendalContourRefusesWhatIsNoFileInThePlaceOfEachInput) {
    const std::string fixtures = VH_FIXTURES "/seepage_open";
    const char* inputs[] = {"strip.wnd", "strip.h00", "strip.v00", "strip.m00", "strip.f00"};
    for (const char* input : inputs) {
        for (const bool fifo : {true, false}) {
            SCOPED_TRACE(std::string(input) + (fifo ? " as a FIFO" : " as a link to /dev/zero"));
            const std::string folder = ::testing::TempDir() + "stand_in_" + std::to_string(::getpid()) + "_" +
                                       input + (fifo ? "f" : "z");
            fs::remove_all(folder);
            fs::create_directories(folder);
            for (const fs::directory_entry& entry : fs::directory_iterator(fixtures))
                fs::copy_file(entry.path(), folder + "/" + entry.path().filename().string());
            const std::string path = folder + "/" + input;
            fs::remove(path);
            ASSERT_EQ(fifo ? ::mkfifo(path.c_str(), 0600) : ::symlink("/dev/zero", path.c_str()), 0);
            std::string output;
            // The limit only keeps a program that waits from holding the test.
            const int code = vh::test::RunHeadless(folder, "timeout", "command 104\nquit\n",
                                                   "60 '" VH_WENDAL3 "' '" + folder + "/strip.wnd'", output);
            EXPECT_EQ(code, 1) << output;
            EXPECT_NE(output.find("message: "), std::string::npos) << output;
            EXPECT_NE(output.find(path), std::string::npos) << output;
            fs::remove_all(folder);
        }
    }
}

}  // namespace
