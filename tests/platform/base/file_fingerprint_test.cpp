/*
 * Writes small files with chosen contents and times, takes fingerprints or stamps of them and
 * compares the results. A fingerprint must notice changed bytes even where size and time agree,
 * while a stamp goes by size and time alone. Both must come back invalid for what is not a
 * readable regular file.
 */
#include "platform/base/file_fingerprint.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "scratch_dir.h"

namespace {

// Writes `bytes` and gives the file the modification time `seconds`, so that only what a case changes
// differs between two fingerprints.
void WriteWithTime(const std::string& path, const std::string& bytes, long seconds) {
    // Writing sets the modification time to now, so the chosen time has to be set afterwards. The
    // second entry of the array is the modification time, the first the access time.
    WriteWholeFile(path, bytes);
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(FileFingerprint, AnyChangeOfBytesSizeOrTimeTellsTheFileApart) {
    ScratchDir dir;
    const std::string path = dir / "data.wnd";
    // The text has 27 bytes: three full words of eight and a tail of three, so a change to its
    // last byte falls outside the full words.
    const std::string text = "FILEINFO\nWENDAL 5.0\nNODE 3\n";  // not a multiple of eight bytes
    struct Case {
        const char* what;
        std::string bytes;
        long seconds;
        bool same;
    };
    std::string lastByte = text;
    lastByte.back() = '\r';
    std::string firstByte = text;
    firstByte[0] = 'G';
    // The first four cases keep all 27 bytes. The added zero makes 28, which padding the tail with
    // zeros could hide if the size were not compared; the cut leaves just the eight bytes
    // "FILEINFO".
    const Case cases[] = {
        {"unchanged", text, 1000, true},
        {"one byte of the tail changed, same size and time", lastByte, 1000, false},
        {"one byte of the first word changed, same size and time", firstByte, 1000, false},
        {"same bytes, touched", text, 1001, false},
        {"a zero byte added", text + std::string(1, '\0'), 1000, false},
        {"cut short", text.substr(0, 8), 1000, false},
        {"empty", "", 1000, false},
    };
    for (const Case& c : cases) {
        // Each case starts again from the same text and time, so no case depends on the one before
        // it.
        WriteWithTime(path, text, 1000);
        const vh::FileFingerprint before = vh::TakeFileFingerprint(path);
        ASSERT_TRUE(before.valid);
        EXPECT_EQ(before.size, text.size());
        WriteWithTime(path, c.bytes, c.seconds);
        const vh::FileFingerprint after = vh::TakeFileFingerprint(path);
        EXPECT_TRUE(after.valid) << c.what;
        EXPECT_EQ(vh::SameFileFingerprint(before, after), c.same) << c.what;
    }
}

TEST(FileFingerprint, WhatCannotBeReadMatchesNothing) {
    ScratchDir dir;
    const vh::FileFingerprint missing = vh::TakeFileFingerprint(dir / "missing.wnd");
    EXPECT_FALSE(missing.valid);
    // An invalid fingerprint differs even from itself, so two failed reads can't pass for an
    // unchanged file.
    EXPECT_FALSE(vh::SameFileFingerprint(missing, missing));
    const vh::FileFingerprint folder = vh::TakeFileFingerprint(dir.path());
    EXPECT_FALSE(folder.valid);
    EXPECT_FALSE(vh::SameFileFingerprint(folder, folder));
    EXPECT_FALSE(vh::TakeFileStamp(dir / "missing.wnd").valid);
    EXPECT_FALSE(vh::TakeFileStamp(dir.path()).valid);
    // A FIFO in the file's place is refused at once, never waited on for a writer.
    ASSERT_EQ(::mkfifo((dir / "pipe.wnd").c_str(), 0600), 0);
    EXPECT_FALSE(vh::TakeFileFingerprint(dir / "pipe.wnd").valid);
    EXPECT_FALSE(vh::TakeFileStamp(dir / "pipe.wnd").valid);
}

// The stamp reads no byte: it tells files apart by size and by a time to the nanosecond.
TEST(FileFingerprint, StampTellsSizeAndSubSecondTimeApart) {
    ScratchDir dir;
    const std::string path = dir / "dam.h01";
    WriteWholeFile(path, "12345678");
    // Both times are 1000 s and 500 ns; the later pair differs by one nanosecond, which a
    // comparison in whole seconds would miss.
    const timespec at[2] = {{1000, 500}, {1000, 500}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), at, 0), 0);
    const vh::FileFingerprint before = vh::TakeFileStamp(path);
    ASSERT_TRUE(before.valid);
    EXPECT_EQ(before.size, 8u);
    EXPECT_TRUE(vh::SameFileFingerprint(before, vh::TakeFileStamp(path)));
    const timespec later[2] = {{1000, 501}, {1000, 501}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
    EXPECT_FALSE(vh::SameFileFingerprint(before, vh::TakeFileStamp(path)));
    // Seven bytes instead of eight, with the first time set again, so that size is the only
    // difference left.
    WriteWholeFile(path, "1234567");
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), at, 0), 0);
    EXPECT_FALSE(vh::SameFileFingerprint(before, vh::TakeFileStamp(path)));
}

}  // namespace
