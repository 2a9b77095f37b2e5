// The VIEW line holds as many flags as the program has: fourteen, sixteen or seventeen, written in full and
// read back without touching what lies past the program's own flags.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "framework/core/text_file.h"
#include "framework/drawingfile/drawing_file_output.h"
#include "framework/drawingfile/drawing_file_reader.h"
#include "framework/drawingfile/drawing_view_flags.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

using namespace vh::framework;

namespace {

// Gives the drawing file code a flag array owned by the fixture, then writes the VIEW section to a
// file or reads one back. Install has to come first, since it registers the array that Written and
// Read work on.
class ViewFlagCountTest : public ::testing::Test {
  protected:
    // The registered flags point into slots_, which dies with the fixture, so they are withdrawn
    // here.
    void TearDown() override { SetViewFlagsOfDrawingFile({}); }

    // Flags 1..count in slots 1..count, with guard slots on both sides that must never change.
    void Install(int count, std::vector<int> olderFilesShow = {}) {
        // For 14 flags there are 17 slots: the flags lie at 2 to 15, the guards at 0, 1 and 16.
        // The pointer handed over starts at slot 1, so flag f is its element f and element 0 holds
        // no flag.
        slots_.assign(count + 3, kGuard);
        for (int f = 1; f <= count; ++f) slots_[f + 1] = 0;
        // Built after assign, which may move the storage this pointer refers to.
        DrawingViewFlags flags{slots_.data() + 1, count, {}};
        for (std::size_t i = 0; i < olderFilesShow.size(); ++i)
            flags.shownByOlderFiles[i] = olderFilesShow[i];
        SetViewFlagsOfDrawingFile(flags);
        count_ = count;
    }

    std::vector<int> Flags() const {
        return std::vector<int>(slots_.begin() + 2, slots_.begin() + 2 + count_);
    }

    // The first slot lies before the array handed over, the last directly behind the final flag.
    bool GuardsKept() const { return slots_.front() == kGuard && slots_.back() == kGuard; }

    std::string Written() {
        const std::string path = vh::test::MakeTestFolder("viewflags_") + "/view.dr2";
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        {
            FileWriter writer(fd);
            DrawingOutput out(writer);
            EXPECT_TRUE(WriteViewSection(out));
            // Released inside the block, while the descriptor is still open; the file is read back
            // after the close.
            EXPECT_EQ(ReleaseFileWriter(writer), 1);
        }
        ::close(fd);
        return vh::test::ReadWholeFile(path);
    }

    void Read(const std::string& viewLine) {
        const std::string path = vh::test::MakeTestFolder("viewflags_") + "/view.dr2";
        // The view line follows a small header, with the same carriage return and line feed
        // endings that Written is expected to give.
        vh::test::WriteWholeFile(path, "FILEINFO\r\nWENDAL 4.23\r\nVIEW\r\n" + viewLine + "\r\n");
        const int fd = ::open(path.c_str(), O_RDONLY);
        std::string line;
        {
            FileReader reader(fd);
            EXPECT_EQ(ReadDrawingFile(reader, line, path), 1);
        }
        ::close(fd);
    }

    // Differs from the flag values the tests use (0, 1, 4 and 5), so an overwritten guard shows.
    static constexpr int kGuard = 7;
    std::vector<std::int32_t> slots_;
    int count_ = 0;
};

TEST_F(ViewFlagCountTest, TheLineHoldsEveryFlagOfTheProgram) {
    Install(16);
    // Sets flags 1, 4, 7, 10, 13 and 16.
    for (int f = 1; f <= 16; f += 3) slots_[f + 1] = 1;
    EXPECT_EQ(Written(), "VIEW\r\n1 0 0 1 0 0 1 0 0 1 0 0 1 0 0 1\r\n");
    // The stress program's seventeen keep the shown load step among them.
    Install(17);
    // Slot 14 is flag 13; its 5 must come out as a number and not be reduced to 1.
    slots_[14] = 5;
    EXPECT_EQ(Written(), "VIEW\r\n0 0 0 0 0 0 0 0 0 0 0 0 5 0 0 0 0\r\n");
    Install(14);
    slots_[2] = 1;
    EXPECT_EQ(Written(), "VIEW\r\n1 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n");
}

struct ViewLineCase {
    // Ends the name of the generated test, so it must be unique and free of blanks.
    const char* name;
    int count;
    // Numbers, counted from 1, of the flags that become 1 when the line ends before them; other
    // missing flags are expected to be 0.
    std::vector<int> olderFilesShow;
    const char* line;
    std::vector<int> expected;
};

class ViewLineReadTest : public ViewFlagCountTest, public ::testing::WithParamInterface<ViewLineCase> {};

TEST_P(ViewLineReadTest, ReadsTheProgramsFlagsAndNoMore) {
    const ViewLineCase& c = GetParam();
    Install(c.count, c.olderFilesShow);
    Read(c.line);
    EXPECT_EQ(Flags(), c.expected);
    EXPECT_TRUE(GuardsKept());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ViewLineReadTest,
    ::testing::Values(ViewLineCase{"SixteenOfSixteen",
                                   16,
                                   {},
                                   "1 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1",
                                   {1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}},
                      // An older file of ten: the six it lacks are shown.
                      ViewLineCase{"TenOfSixteen",
                                   16,
                                   {11, 12, 13, 14, 15, 16},
                                   "0 0 0 0 0 0 0 0 0 0",
                                   {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}},
                      // A longer line than the program's flags: the rest is passed over.
                      ViewLineCase{"SixteenOfFourteen",
                                   14,
                                   {},
                                   "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
                                   {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
                      ViewLineCase{"SeventeenWithAStep",
                                   17,
                                   {},
                                   "1 1 0 1 0 1 0 1 1 1 0 0 4 1 1 1 1",
                                   {1, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 0, 4, 1, 1, 1, 1}},
                      ViewLineCase{"EmptyLine", 14, {14}, "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
