#include "platform/base/file_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/base/message_box.h"
#include "tests/platform/base/scratch_dir.h"

namespace {

void Put(int fd, const std::string& text) {
    ASSERT_EQ(::write(fd, text.data(), text.size()), ssize_t(text.size()));
}

std::size_t EntriesIn(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(ReplacingFile, TheTargetChangesOnlyWhenTheNewFileIsComplete) {
    ScratchDir dir;
    const std::string target = dir / "dam.wnd";
    WriteWholeFile(target, "old contents\n");
    ::chmod(target.c_str(), 0640);

    vh::ReplacingFile file(target);
    ASSERT_TRUE(file.Open());
    Put(file.fd(), "new ");
    EXPECT_EQ(ReadWholeFile(target), "old contents\n");  // still the old one while writing
    Put(file.fd(), "contents\n");
    ASSERT_TRUE(file.Commit());

    EXPECT_EQ(ReadWholeFile(target), "new contents\n");
    EXPECT_EQ(EntriesIn(dir.path()), 1u);  // no temporary file left
    struct stat info;
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);  // the target keeps its permissions
}

TEST(ReplacingFile, AnAbandonedSaveLeavesTheTargetAndNoTemporaryFile) {
    ScratchDir dir;
    const std::string target = dir / "dam.wnd";
    WriteWholeFile(target, "old");
    {
        vh::ReplacingFile file(target);
        ASSERT_TRUE(file.Open());
        Put(file.fd(), "half of the ne");
    }  // destroyed without Commit, as on a failed write
    EXPECT_EQ(ReadWholeFile(target), "old");
    EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

TEST(ReplacingFile, ReportsAFolderThatCannotBeWritten) {
    vh::ReplacingFile file("/nonexistent-folder-of-the-test/dam.wnd");
    EXPECT_FALSE(file.Open());
    EXPECT_EQ(vh::LastSystemError(), ENOENT);
    EXPECT_FALSE(file.Commit());
}

TEST(OpenFile, ReadingFallsBackToANameThatDiffersInCase) {
    ScratchDir dir;
    WriteWholeFile(dir / "DAM.WND", "abc");
    const int fd = vh::OpenForReading(dir / "dam.wnd");
    ASSERT_GE(fd, 0);
    char text[4] = {};
    EXPECT_EQ(::read(fd, text, 3), 3);
    EXPECT_STREQ(text, "abc");
    vh::CloseFile(fd);

    EXPECT_EQ(vh::OpenForReading(dir / "missing.wnd"), -1);
    EXPECT_EQ(vh::LastSystemError(), ENOENT);
}

TEST(OpenFile, WritingTruncates) {
    ScratchDir dir;
    WriteWholeFile(dir / "out.txt", "long old text");
    const int fd = vh::OpenForWriting(dir / "out.txt");
    ASSERT_GE(fd, 0);
    Put(fd, "new");
    vh::CloseFile(fd);
    EXPECT_EQ(ReadWholeFile(dir / "out.txt"), "new");
}

}  // namespace
