/*
 * Installs a string table and a message-box recorder for each test and undoes both when the test
 * ends. Problems pass through real files in the test's own folder: one path writes a problem and
 * returns the bytes, the other writes given bytes and parses them into a problem. SetUp has to run
 * first, because it fills previous_, which TearDown puts back.
 */
#include "tests/slope/files/slope_file_test_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "framework/core/text_file.h"
#include "platform/base/string_table.h"
#include "slope/files/data_file_reader.h"
#include "slope/files/data_file_writer.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

extern const vh::StringTable g_bravik1StringTable;

namespace vh::slope::test {

void SlopeFileTest::SetUp() {
    vh::SetActiveStringTable(&g_bravik1StringTable);
    previous_ = vh::SetMessageBoxHandler(
        [this](vh::Window*, const std::string& text, const std::string&, unsigned style) {
            messages.push_back(text);
            return vh::DefaultMessageBoxAnswer(style);
        });
}

void SlopeFileTest::TearDown() {
    vh::SetMessageBoxHandler(previous_);
    vh::SetActiveStringTable(nullptr);
    // folder_ stays empty unless Folder() was called, so a test that used no files has nothing to
    // delete.
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

std::string SlopeFileTest::Folder() {
    if (folder_.empty()) folder_ = vh::test::MakeTestFolder("slopefiles_");
    return folder_;
}

std::string SlopeFileTest::FixturePath(const std::string& name) const {
    return std::string(VH_FIXTURES) + "/slope_define/" + name;
}

std::string SlopeFileTest::WrittenBytes(SlopeProblem& problem) {
    const std::string path = Folder() + "/written.brv";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_GE(fd, 0);
    {
        // The inner block ends the writer's life before the descriptor is closed, and the bytes
        // are read back only after that.
        vh::framework::FileWriter writer(fd);
        EXPECT_EQ(WriteSlopeDataFile(writer, problem), 1);
        EXPECT_EQ(vh::framework::ReleaseFileWriter(writer), 1);
    }
    ::close(fd);
    return vh::test::ReadWholeFile(path);
}

int SlopeFileTest::ReadBytes(const std::string& bytes, SlopeProblem& problem, std::string& line) {
    const std::string path = Folder() + "/read.brv";
    vh::test::WriteWholeFile(path, bytes);
    const int fd = ::open(path.c_str(), O_RDONLY);
    int read;
    {
        vh::framework::FileReader reader(fd);
        read = ReadSlopeDataFile(reader, problem, line);
    }
    ::close(fd);
    return read;
}

}  // namespace vh::slope::test
