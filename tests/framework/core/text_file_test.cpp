/*
 * Exercises the buffered line writer and reader on real files and devices. The writer turns UTF-8
 * lines into code page 437 with CR LF and sends them when its buffer is full, on release or from
 * its destructor. The reader fetches blocks, splits them into lines and converts them back,
 * returning 1 for a line, 0 at the end and -1 on a failure. A profile sets such things as the read
 * size and the messages shown; the descriptor is opened and closed by Fd.
 */
#include "framework/core/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "platform/base/format.h"
#include "tests/framework/core/recording_messages.h"
#include "tests/platform/base/scratch_dir.h"

using namespace vh::framework;

namespace {

const std::string kFixtures = VH_FIXTURES "/base/";

// A small profile whose tiny read blocks put line ends and block ends everywhere.
TextFileProfile SmallBlocks(int readSize) {
    TextFileProfile profile = kDefineTextFiles;
    profile.readSize = readSize;
    return profile;
}

// Sees only what has been handed to the system, so the tests use it to tell buffered text from
// written text. A missing file gives -1.
off_t SizeOf(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? info.st_size : -1;
}

// Declare it before the reader or writer that uses it: locals are destroyed in reverse order, and
// the writer's destructor still needs the open descriptor for what is left in its buffer.
class Fd {
  public:
    Fd(const std::string& path, int flags) : fd_(::open(path.c_str(), flags | O_CLOEXEC, 0644)) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    operator int() const { return fd_; }

  private:
    int fd_;
};

// The buffer length counts the closing zero, so 5 leaves room for 4 bytes of text. The loop also
// stops on -1, and the check after it keeps a read failure from passing as the end of the file.
std::vector<std::string> ReadAllLines(FileReader& reader, int bufferLength = 256) {
    std::vector<std::string> lines;
    std::vector<char> buffer(static_cast<std::size_t>(bufferLength));
    int result;
    while ((result = ReadFileLine(reader, buffer.data(), bufferLength, 0)) == 1)
        lines.emplace_back(buffer.data());
    EXPECT_EQ(result, 0);
    return lines;
}

// ---- writer ----

TEST(FileWriter, WritesCrLfAndCodePage437AndTreatsClearbufAsText) {
    RecordingMessages messages;
    ScratchDir dir;
    const std::string path = dir / "out.txt";
    Fd fd(path, O_WRONLY | O_CREAT | O_TRUNC);
    FileWriter writer(fd);
    for (const char* line : {"Title: Caf\u00e9 d\u00f6rfli", "Temp 20\u00b0C", "", "clearbuf is text too"})
        ASSERT_EQ(WriteFileLine(writer, line), 1);
    EXPECT_EQ(SizeOf(path), 0);  // nothing reaches the file before the release
    ASSERT_EQ(ReleaseFileWriter(writer), 1);
    EXPECT_EQ(ReadWholeFile(path), ReadWholeFile(kFixtures + "written_437.txt"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST(FileWriter, WritesWholeBuffersOfCompleteLines) {
    ScratchDir dir;
    const std::string path = dir / "out.txt";
    Fd fd(path, O_WRONLY | O_CREAT | O_TRUNC);
    FileWriter writer(fd, kDefineTextFiles);
    std::string expected;
    for (int i = 0; i < 10000; ++i) {
        const std::string line = vh::Format("line %05d", i);  // 12 bytes with CR LF
        ASSERT_EQ(WriteFileLine(writer, line), 1);
        expected += line + "\r\n";
        // 116 lines (1392 bytes) fill the 1396-character threshold; the 117th sends them.
        if (i == 115) {
            EXPECT_EQ(SizeOf(path), 0);
        }
        // 1392 and not 1404: the full buffer is sent first, and the 117th line then waits in the
        // emptied one.
        if (i == 116) {
            EXPECT_EQ(SizeOf(path), 1392);
        }
    }
    ASSERT_EQ(ReleaseFileWriter(writer), 1);
    EXPECT_EQ(ReadWholeFile(path), expected);
}

TEST(FileWriter, LinesLongerThanTheBufferGoStraightToTheFile) {
    struct Case {
        std::size_t length;
        off_t sizeBeforeRelease;
    };
    // 1395 still fits an empty buffer; 1396 does not and is written at once, after what was buffered.
    const Case cases[] = {{1395, 3}, {1396, 3 + 1396 + 2}, {5000, 3 + 5000 + 2}};
    for (const Case& c : cases) {
        ScratchDir dir;
        const std::string path = dir / "out.txt";
        Fd fd(path, O_WRONLY | O_CREAT | O_TRUNC);
        FileWriter writer(fd, kDefineTextFiles);
        const std::string longLine(c.length, 'x');
        ASSERT_EQ(WriteFileLine(writer, "a"), 1);
        ASSERT_EQ(WriteFileLine(writer, longLine), 1);
        // In the first case only "a" with its CR LF, 3 bytes, has been sent to make room, and the
        // long line is still buffered. In the others the long line and its CR LF are in the file
        // as well, 1401 bytes for a length of 1396.
        EXPECT_EQ(SizeOf(path), c.sizeBeforeRelease) << c.length;
        // A short line after the long one shows that the order holds whichever way the long one
        // went.
        ASSERT_EQ(WriteFileLine(writer, "b"), 1);
        ASSERT_EQ(ReleaseFileWriter(writer), 1);
        EXPECT_EQ(ReadWholeFile(path), "a\r\n" + longLine + "\r\nb\r\n") << c.length;
    }
}

TEST(FileWriter, AWriteThatDoesNotReachTheDiskFailsAndIsReported) {
    RecordingMessages messages;
    // Linux opens this device normally and fails each write to it with "no space left", so the
    // failure comes from the write and not from the open.
    Fd fd("/dev/full", O_WRONLY);
    ASSERT_GE(fd, 0);
    FileWriter writer(fd);
    // Success here means only that the line was buffered. The disk's refusal appears at the
    // release, so a caller has to check that result too.
    EXPECT_EQ(WriteFileLine(writer, "buffered"), 1);
    EXPECT_EQ(ReleaseFileWriter(writer), -1);
    // Too long for the buffer, so it is written at once and fails in this very call, with a second
    // message.
    EXPECT_EQ(WriteFileLine(writer, std::string(2000, 'x')), -1);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "Cannot write to disk.");
    EXPECT_EQ(messages.shown[0].caption, "Error 28");  // no space left on the device
    EXPECT_EQ(messages.shown[0].style, MB_ICONEXCLAMATION);
    EXPECT_EQ(ReleaseFileWriter(writer), 1);  // the failed text was dropped, not kept for a retry
}

// A program saving its own files names the one the disk refused, as it names one it cannot put in place.
TEST(FileWriter, AWriterGivenItsFilesNameNamesItInItsMessage) {
    RecordingMessages messages;
    Fd fd("/dev/full", O_WRONLY);
    ASSERT_GE(fd, 0);
    FileWriter writer(fd, "/work/dam.wnd");
    EXPECT_EQ(WriteFileLine(writer, std::string(2000, 'x')), -1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Cannot write to disk.\n/work/dam.wnd");
    EXPECT_EQ(messages.shown[0].caption, "Error 28");
}

TEST(FileWriter, AShortWriteIsAFailure) {
    RecordingMessages messages;
    ScratchDir dir;
    const std::string path = dir / "out.txt";
    Fd fd(path, O_WRONLY | O_CREAT | O_TRUNC);
    // A file-size limit makes the kernel accept only the first 10 bytes of the 18 to write.
    struct rlimit previous;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = previous;
    // Only the soft limit is lowered; the hard one stays, so the process may raise it again
    // afterwards.
    limit.rlim_cur = 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    FileWriter writer(fd);
    WriteFileLine(writer, "0123456789abcdef");
    // The result is kept and checked only after the limit and the signal handler are back, because
    // both hold for the whole process and a failed ASSERT would leave the test early.
    const int released = ReleaseFileWriter(writer);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(released, -1);
    EXPECT_EQ(SizeOf(path), 10);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Cannot write to disk.");
    // A write cut short returns its count, here 10, without an error; error 27 comes from trying
    // to write on at the limit.
    EXPECT_EQ(messages.shown[0].caption, "Error 27");  // file too large
}

TEST(FileWriter, TheDestructorWritesWhatTheCallerLeftBuffered) {
    ScratchDir dir;
    const std::string path = dir / "out.txt";
    {
        Fd fd(path, O_WRONLY | O_CREAT | O_TRUNC);
        FileWriter writer(fd);
        WriteFileLine(writer, "kept");
    }
    EXPECT_EQ(ReadWholeFile(path), "kept\r\n");
}

TEST(FileWriter, ThreadsWriteTheirOwnFilesAtTheSameTime) {
    ScratchDir dir;
    // Each thread has its own descriptor, writer and file; the scratch folder and the profile are
    // all they share.
    auto writeFile = [&](const std::string& name, int lines) {
        Fd fd(dir / name, O_WRONLY | O_CREAT | O_TRUNC);
        FileWriter writer(fd, kSolveTextFiles);
        for (int i = 0; i < lines; ++i)
            WriteFileLine(writer, vh::Format("%s %6d %+12.4E", name.c_str(), i, i * 0.5));
        ReleaseFileWriter(writer);
    };
    std::thread first(writeFile, "a", 20000);
    std::thread second(writeFile, "b", 20000);
    first.join();
    second.join();
    for (const char* name : {"a", "b"}) {
        Fd fd(dir / name, O_RDONLY);
        FileReader reader(fd, kSolveTextFiles);
        const std::vector<std::string> lines = ReadAllLines(reader);
        ASSERT_EQ(lines.size(), 20000u);
        // With the count right, a line from the middle in its proper place shows that the threads'
        // texts did not mix.
        EXPECT_EQ(lines[12345], vh::Format("%s %6d %+12.4E", name, 12345, 12345 * 0.5));
    }
}

// ---- reader ----

class FileReaderBlocks : public ::testing::TestWithParam<int> {};

// The parameter is the read size. With 1, a CR and its LF arrive in different blocks, and the CR
// must still be dropped.
TEST_P(FileReaderBlocks, SplitsAtLfDropsCrAndReturnsALastLineWithoutLf) {
    Fd fd(kFixtures + "mixed_line_ends.txt", O_RDONLY);
    FileReader reader(fd, SmallBlocks(GetParam()));
    EXPECT_EQ(ReadAllLines(reader), (std::vector<std::string>{"first", "second", "third", "fourth", "last"}));
}

// The readers of the data files refuse a file that ends inside its last line: the writer ends them all.
TEST_P(FileReaderBlocks, TellsWhetherTheLastLineEnded) {
    // A CR alone does not end a line: "two\r" counts as cut off just as "two" does, though both
    // are returned as a line.
    const struct {
        const char* bytes;
        bool ended;
    } cases[] = {
        {"one\r\ntwo\r\n", true}, {"one\ntwo\n", true}, {"one\r\ntwo", false}, {"one\r\ntwo\r", false}};
    // The process id keeps test processes running side by side from writing the same file.
    const std::string path = ::testing::TempDir() + "last_line_" + std::to_string(::getpid()) + ".txt";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        // The stream is a temporary, gone at the end of this statement, so the bytes are in the
        // file before it is opened for reading.
        std::ofstream(path, std::ios::binary) << c.bytes;
        Fd fd(path, O_RDONLY);
        FileReader reader(fd, SmallBlocks(GetParam()));
        EXPECT_EQ(ReadAllLines(reader).size(), 2u);
        // Asked once the reader has come to the end, when the last line is known.
        EXPECT_EQ(LastLineEnded(reader), c.ended);
    }
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(ReadSizes, FileReaderBlocks, ::testing::Values(1, 2, 3, 7, 1400));

TEST(FileReader, ConvertsCodePage437ToUtf8) {
    Fd fd(kFixtures + "read_437.txt", O_RDONLY);
    FileReader reader(fd);
    EXPECT_EQ(ReadAllLines(reader), (std::vector<std::string>{"Caf\u00e9", "\u00b5m \u00b1 \u00a3"}));
}

TEST(FileReader, CutsLongLinesToTheBufferAndGoesOnWithTheNextLine) {
    ScratchDir dir;
    // Byte 0x82 is e-acute in code page 437 and takes two bytes in UTF-8. With room for 4 bytes,
    // "abcdefghij" gives "abcd" and the three accented letters give two; what is cut off does not
    // come back as a line of its own. The closing CR LF is an empty line and is returned as one.
    WriteWholeFile(dir / "in.txt", "abcdefghij\r\nxy\n\x82\x82\x82\n\r\n");
    Fd fd(dir / "in.txt", O_RDONLY);
    FileReader reader(fd, SmallBlocks(4));
    EXPECT_EQ(ReadAllLines(reader, 5), (std::vector<std::string>{"abcd", "xy", "\u00e9\u00e9", ""}));
}

TEST(FileReader, ACutNeverSplitsACharacter) {
    ScratchDir dir;
    WriteWholeFile(dir / "in.txt", "\x82\x82\x82\r\n");  // three e-acute, two bytes each in memory
    Fd fd(dir / "in.txt", O_RDONLY);
    FileReader reader(fd);
    // There is room for 3 bytes: one e-acute takes 2, and half of the next must not fill the
    // third.
    EXPECT_EQ(ReadAllLines(reader, 4), (std::vector<std::string>{"\u00e9"}));
}

TEST(FileReader, RereadGivesTheLastLineAgainWithoutReading) {
    Fd fd(kFixtures + "mixed_line_ends.txt", O_RDONLY);
    FileReader reader(fd);
    std::string line;
    ASSERT_EQ(ReadFileLine(reader, line), 1);
    // The last argument 1 asks for the previous line again, and the read after the repeats goes on
    // with "second".
    ASSERT_EQ(ReadFileLine(reader, line, 1), 1);
    EXPECT_EQ(line, "first");
    char small[3];
    // Three bytes hold "fi" and the closing zero. The line is cut anew for each buffer.
    ASSERT_EQ(ReadFileLine(reader, small, sizeof small, 1), 1);
    EXPECT_STREQ(small, "fi");
    ASSERT_EQ(ReadFileLine(reader, line), 1);
    EXPECT_EQ(line, "second");
    // Runs to the end of the file, so that the line kept for the repeat is the last one.
    while (ReadFileLine(reader, line) == 1) {
    }
    // Also after a last line without LF.
    ASSERT_EQ(ReadFileLine(reader, line, 1), 1);
    EXPECT_EQ(line, "last");
}

TEST(FileReader, LinesBeginningWithClearbufAreData) {
    ScratchDir dir;
    {
        Fd fd(dir / "f.txt", O_WRONLY | O_CREAT | O_TRUNC);
        FileWriter writer(fd);
        for (const char* line : {"clearbuf", "clearbuf more", "after"})
            ASSERT_EQ(WriteFileLine(writer, line), 1);
        ASSERT_EQ(ReleaseFileWriter(writer), 1);
    }
    EXPECT_EQ(ReadWholeFile(dir / "f.txt"), "clearbuf\r\nclearbuf more\r\nafter\r\n");
    Fd fd(dir / "f.txt", O_RDONLY);
    FileReader reader(fd);
    char buffer[32] = "clearbuf";  // what the buffer holds before a read does not matter
    ASSERT_EQ(ReadFileLine(reader, buffer, sizeof buffer, 0), 1);
    EXPECT_STREQ(buffer, "clearbuf");
    EXPECT_EQ(ReadAllLines(reader), (std::vector<std::string>{"clearbuf more", "after"}));
}

TEST(FileReader, AfterAReleaseReadingContinuesBehindTheLastBlock) {
    ScratchDir dir;
    WriteWholeFile(dir / "in.txt", "aaa\nbbb\nccc\nddd\n");
    Fd fd(dir / "in.txt", O_RDONLY);
    // A block of 8 bytes holds exactly "aaa\nbbb\n", so one line is still unread in memory after
    // the first call.
    FileReader reader(fd, SmallBlocks(8));
    std::string line;
    ASSERT_EQ(ReadFileLine(reader, line), 1);
    EXPECT_EQ(line, "aaa");
    // The descriptor already stands at byte 8 and is not moved back, so a release in mid-file
    // loses the lines not yet taken from the block.
    ReleaseFileReader(reader);  // "bbb" was in the released block
    ASSERT_EQ(ReadFileLine(reader, line), 1);
    EXPECT_EQ(line, "ccc");
}

TEST(FileReader, EmptyFileAndReadFailure) {
    RecordingMessages messages;
    ScratchDir dir;
    WriteWholeFile(dir / "empty.txt", "");
    {
        Fd fd(dir / "empty.txt", O_RDONLY);
        FileReader reader(fd);
        std::string line = "x";
        EXPECT_EQ(ReadFileLine(reader, line), 0);
    }
    // Reading from a descriptor opened only for writing fails with error 9, bad descriptor, which
    // gives a read failure without a damaged file.
    Fd writeOnly(dir / "empty.txt", O_WRONLY);
    FileReader reader(writeOnly);
    char buffer[8];
    EXPECT_EQ(ReadFileLine(reader, buffer, sizeof buffer, 0), -1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Cannot open file.");
    EXPECT_EQ(messages.shown[0].caption, "Error 9");
}

TEST(FileReader, SolverProfileReportsUnderItsOwnIds) {
    RecordingMessages messages;
    Fd fd("/dev/null", O_WRONLY);
    // The same kind of failure as in the test before, but the solver's profile picks its own
    // message, "Cannot open Data file." instead of "Cannot open file."
    FileReader reader(fd, kSolveTextFiles);
    std::string line;
    EXPECT_EQ(ReadFileLine(reader, line), -1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Cannot open Data file.");
}

}  // namespace
