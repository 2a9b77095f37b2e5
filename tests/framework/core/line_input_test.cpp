// The line input the readers of data and result files share: only a regular file of a size a problem can
// have is opened, and whatever stands in its place is refused at once instead of holding the reader.
#include "framework/core/line_input.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

namespace {

using vh::framework::LineInput;

// Each case puts something at a path of its own, opens it, and compares the result of Open, the
// reason for refusal and what Next then returns.
TEST(LineInput, OnlyARegularFileOfAProblemsSizeIsOpened) {
    const std::string folder = vh::test::MakeTestFolder("line_input_");
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> make;
        vh::ReadRefusal refusal;
    };
    const Case cases[] = {
        {"a file",
         [](const std::string& p) {
             vh::test::WriteWholeFile(p, "one\r\ntwo\r\n");
             return true;
         },
         vh::ReadRefusal::None},
        {"a link to a file",
         [&](const std::string& p) {
             // The link is judged by what it leads to, so one to a regular file is accepted while
             // the one to /dev/zero below is refused.
             vh::test::WriteWholeFile(folder + "/target", "one\r\ntwo\r\n");
             return ::symlink((folder + "/target").c_str(), p.c_str()) == 0;
         },
         vh::ReadRefusal::None},
        {"a FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; },
         vh::ReadRefusal::NotRegularFile},
        {"a link to an endless device",
         [](const std::string& p) { return ::symlink("/dev/zero", p.c_str()) == 0; },
         vh::ReadRefusal::NotRegularFile},
        {"a folder", [](const std::string& p) { return std::filesystem::create_directory(p); },
         vh::ReadRefusal::NotRegularFile},
        {"a file larger than any problem's",
         [](const std::string& p) {
             vh::test::WriteWholeFile(p, "");
             // Growing an empty file with truncate gives it a size one byte above the limit
             // without writing that much data.
             return ::truncate(p.c_str(), vh::framework::kLargestLineFileBytes + 1) == 0;
         },
         vh::ReadRefusal::TooLarge},
        {"nothing", [](const std::string&) { return true; }, vh::ReadRefusal::CannotOpen},
    };
    int index = 0;
    for (const Case& c : cases) {
        // The running number keeps every path unused, which matters because mkfifo and symlink
        // fail when the name already exists.
        const std::string path = folder + "/input" + std::to_string(++index);
        ASSERT_TRUE(c.make(path)) << c.name;
        LineInput in;
        EXPECT_EQ(in.Open(path), c.refusal == vh::ReadRefusal::None) << c.name;
        EXPECT_EQ(in.Refusal(), c.refusal) << c.name;
        if (c.refusal != vh::ReadRefusal::None) {
            // Next tells three outcomes apart: 1 for a line, 0 at the end of the file and -1 when
            // no file was opened.
            EXPECT_EQ(in.Next(), -1) << c.name;
            continue;
        }
        ASSERT_EQ(in.Next(), 1) << c.name;
        // The file has "one\r\n", so the carriage return is removed together with the line feed.
        EXPECT_STREQ(in.Line(), "one") << c.name;
        ASSERT_EQ(in.Next(), 1) << c.name;
        // The line end after "two" closes the second line and does not start an empty third one.
        EXPECT_EQ(in.Next(), 0) << c.name;
    }
}

}  // namespace
