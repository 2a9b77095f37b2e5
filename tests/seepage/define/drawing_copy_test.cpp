/*
 * Copies and exports the drawing as metafiles through the frame's commands and checks the extents,
 * format and name of what comes out. Copies are read back from the kept clipboard, exports from a
 * temporary folder made for each test. Zoom, mode, drag corners and export settings are global, so
 * a test sets them before it routes a command. Area copies and exports take two steps: the command
 * only enters a mode, and the mouse drag that follows produces the metafile.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "definecore/problem/framework_names.h"
#include "framework/app/view_mouse.h"
#include "framework/metafile/drawing_export.h"
#include "framework/metafile/drawing_metafile.h"
#include "framework/pictures/picture_list.h"
#include "platform/gdi/emf_reader.h"
#include "platform/gdi/metafile_reader.h"
#include "platform/gdi/recording_dc.h"
#include "platform/ui/clipboard.h"
#include "tests/framework/pictures/picture_test_files.h"
#include "tests/seepage/define/attribute_tool_test_support.h"
#include "testsupport/little_endian_bytes.h"

using namespace vh::definecore;
using namespace vh::framework;

namespace {

constexpr int kCopyAll = 121;
constexpr int kCopySelection = 253;
constexpr int kExport = 113;

using Bytes = std::vector<std::uint8_t>;

using vh::test::I16;
using vh::test::U16;
using vh::test::U32;

// A file that cannot be opened reads as an empty vector, so a missing export fails the size checks
// of the two format tests below.
Bytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DrawingCopyTest : public AttributeToolTest {
  protected:
    void SetUp() override {
        AttributeToolTest::SetUp();
        // The process id keeps test programs running at the same time out of each other's folder;
        // the counts of directory entries below rely on that.
        folder = std::filesystem::temp_directory_path() / ("vh_drawing_copy_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        vh::ClearKeptClipboard();
        ResetExportSettings();
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        vh::ClearKeptClipboard();
        ResetExportSettings();
        // Pictures live in a global list, so one inserted by a test could otherwise be drawn into
        // a later test's metafiles.
        g_pictures.clear();
        AttributeToolTest::TearDown();
    }

    // The enhanced metafile's frame width and height in 0.01 mm.
    static vh::Size FrameOf(const Bytes& emf) {
        vh::EnhancedMetafileInfo info;
        std::string fault;
        EXPECT_TRUE(vh::ReadEnhancedMetafile(emf, info, fault)) << fault;
        return vh::Size{info.frame.right - info.frame.left, info.frame.bottom - info.frame.top};
    }
    void DragWorld(float x1, float y1, float x2, float y2) {
        const vh::Point a = DeviceAt(x1, y1);
        const vh::Point b = DeviceAt(x2, y2);
        Drag(a.x, a.y, b.x, b.y);
    }
    // Exports through the File/Export command with the type and Select Area given.
    void ExportTo(const std::string& path, int type, int selectArea) {
        g_exportSettings.filterIndex = type;
        g_exportSettings.selectArea = selectArea;
        // The path is scripted before the command is routed, because the command uses it while it
        // runs.
        Script("file " + path + "\n");
        RouteFrameCommand(kExport);
    }

    std::filesystem::path folder;
};

TEST_F(DrawingCopyTest, CopyAllOffersBothMetafilesOfTheWholeDrawingAtTheViewsZoom) {
    RouteFrameCommand(kCopyAll);
    ASSERT_EQ(vh::KeptClipboard().kind, vh::ClipboardContents::Metafiles);
    // A copy, since the second Copy All replaces what the clipboard keeps.
    const vh::MetafilePicture first = vh::KeptClipboard().metafiles;
    ASSERT_FALSE(first.placeable.empty());
    const vh::Size atOne = FrameOf(first.enhanced);
    EXPECT_GT(atOne.cx, 0);

    g_zoom = 2;
    UpdatePageMapping();
    RouteFrameCommand(kCopyAll);
    const vh::Size atTwo = FrameOf(vh::KeptClipboard().metafiles.enhanced);
    // The objects' extents grow with the zoom; the margin of 20 page units on each side does not.
    const int margins = 2 * 20 * 10;
    // The frame is in 0.01 mm and a page unit counts 10 of these, so the margins take 2 * 20 * 10
    // = 400. A frame 2400 wide at zoom 1 holds 2000 of drawing and must become 4000 + 400 = 4400
    // at zoom 2, give or take 4 page units.
    EXPECT_NEAR(atTwo.cx - margins, 2 * (atOne.cx - margins), 40);  // corners rounded to page units
    EXPECT_NEAR(atTwo.cy - margins, 2 * (atOne.cy - margins), 40);
}

TEST_F(DrawingCopyTest, ADrawingWithNothingShownCopiesAndExportsNothing) {
    NewProblem(1, 0);
    RouteFrameCommand(kCopyAll);
    EXPECT_EQ(vh::KeptClipboard().kind, vh::ClipboardContents::Empty);
    const std::string path = (folder / "empty.emf").string();
    ExportTo(path, kExportEnhancedMetafile, 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(ExportDrawingToFile(MetafileWorldArea{}), 0);
}

TEST_F(DrawingCopyTest, CopySelectionCopiesTheDraggedRectangle) {
    RouteFrameCommand(kCopySelection);
    ASSERT_EQ(g_currentMode, kModeCopySelection);
    DragWorld(0, 0, 5, 2);
    EXPECT_EQ(g_currentMode, kModeNone);
    ASSERT_EQ(vh::KeptClipboard().kind, vh::ClipboardContents::Metafiles);
    // The expected size comes from the corners the drag recorded, not from 0, 0, 5 and 2, so
    // rounding on the way through device points does not count. No margin is added here: 300 page
    // units give a frame of 3000, within one page unit.
    const vh::Point p1 = WorldToPage(g_dragStartWorld[0], g_dragStartWorld[1], 0);
    const vh::Point p2 = WorldToPage(g_dragEndWorld[0], g_dragEndWorld[1], 0);
    const vh::Size frame = FrameOf(vh::KeptClipboard().metafiles.enhanced);
    EXPECT_NEAR(frame.cx, std::abs(p2.x - p1.x) * 10, 10);
    EXPECT_NEAR(frame.cy, std::abs(p2.y - p1.y) * 10, 10);
}

bool IsPlaceableMetafile(const Bytes& b) {
    // The size test comes first so that the reads up to offset 21 stay inside the data; a bare
    // header of 22 bytes is refused too.
    if (b.size() <= 22 || U32(b, 0) != 0x9AC6CDD7u || U16(b, 14) != 254u) return false;
    unsigned checksum = 0;
    // The word at offset 20 must equal the XOR of the ten 16-bit words before it, at offsets 0 to
    // 18.
    for (std::size_t at = 0; at < 20; at += 2) checksum ^= U16(b, at);
    vh::PlaceableMetafileInfo info;
    std::string fault;
    return U16(b, 20) == checksum && vh::ReadPlaceableMetafile(b, info, fault);
}

bool IsEnhancedMetafile(const Bytes& b) {
    // The length kept at offset 48 must match the real size, so a file cut short or with bytes
    // added is refused.
    return b.size() > 88 && U32(b, 0) == 1u && U32(b, 40) == 0x464D4520u && U32(b, 48) == b.size();
}

// The type shown in the dialog decides, unless the name typed says .emf or .wmf; a name without an
// extension gets its type's.
TEST_F(DrawingCopyTest, EachExportTypeWritesItsOwnFileWholeAndNothingElse) {
    struct Case {
        const char* typed;
        int type;
        const char* written;
        bool placeable;
    };
    const Case cases[] = {
        {"plan", kExportWindowsMetafile, "plan.wmf", true},
        {"plan", kExportEnhancedMetafile, "plan.emf", false},
        {"section.emf", kExportWindowsMetafile, "section.emf", false},
        {"site.WMF", kExportEnhancedMetafile, "site.WMF", true},
        {"dam.pic", kExportWindowsMetafile, "dam.pic", true},
    };
    // section.emf is typed with the Windows type chosen yet comes out enhanced, and site.WMF shows
    // that the case of the extension does not matter. The extension of dam.pic names neither
    // format, so the name stays and the type decides.
    for (const Case& c : cases) {
        ExportTo((folder / c.typed).string(), c.type, 0);
        const Bytes written = FileBytes((folder / c.written).string());
        EXPECT_EQ(IsPlaceableMetafile(written), c.placeable) << c.typed;
        EXPECT_EQ(IsEnhancedMetafile(written), !c.placeable) << c.typed;
    }
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 5);
}

// The dialog asked about the name typed; the name completed with the type's extension is asked about
// too, and No keeps the file.
TEST_F(DrawingCopyTest, AFileUnderTheCompletedNameIsReplacedOnlyWhenTheUserSaysSo) {
    const std::string existing = (folder / "plan.wmf").string();
    std::ofstream(existing) << "kept";
    ExportTo((folder / "plan").string(), kExportWindowsMetafile, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], existing + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(FileBytes(existing), (Bytes{'k', 'e', 'p', 't'}));
}

TEST_F(DrawingCopyTest, SelectAreaExportsTheRectangleDraggedAfterTheFileIsChosen) {
    const std::string path = (folder / "area.wmf").string();
    ExportTo(path, kExportWindowsMetafile, 1);
    ASSERT_EQ(g_currentMode, kModeExportArea);
    EXPECT_FALSE(std::filesystem::exists(path));
    RightClick();  // no rectangle: nothing is exported
    EXPECT_FALSE(std::filesystem::exists(path));

    ExportTo(path, kExportWindowsMetafile, 1);
    DragWorld(1, 0.5f, 4, 2);
    EXPECT_EQ(g_currentMode, kModeNone);
    const Bytes wmf = FileBytes(path);
    ASSERT_GT(wmf.size(), 22u);
    const vh::Point p1 = WorldToPage(g_dragStartWorld[0], g_dragStartWorld[1], 0);
    const vh::Point p2 = WorldToPage(g_dragEndWorld[0], g_dragEndWorld[1], 0);
    // Offsets 6 to 13 hold left, top, right and bottom in page units. Min and max are needed
    // because the drag need not start at the upper left corner on the page.
    EXPECT_EQ(I16(wmf, 6), std::min(p1.x, p2.x));
    EXPECT_EQ(I16(wmf, 8), std::min(p1.y, p2.y));
    EXPECT_EQ(I16(wmf, 10), std::max(p1.x, p2.x));
    EXPECT_EQ(I16(wmf, 12), std::max(p1.y, p2.y));
}

// A file that cannot be written is reported and returns failure; nothing partly written stays behind.
TEST_F(DrawingCopyTest, AnExportThatCannotBeWrittenIsReportedAndLeavesNothingBehind) {
    struct Case {
        std::string path;
        const char* message;
    };
    // A directory under the target name makes the export fail with a different message than a
    // missing parent folder does.
    std::filesystem::create_directories(folder / "taken.wmf");
    const Case cases[] = {
        {(folder / "missing" / "plan.wmf").string(), "Cannot open file."},
        {(folder / "taken.wmf").string(), "Cannot write to disk."},
    };
    for (const Case& c : cases) {
        messages.clear();
        g_exportSettings.path = c.path;
        g_exportSettings.filterIndex = kExportWindowsMetafile;
        EXPECT_EQ(ExportDrawingToFile(MetafileWorldArea{}), 0) << c.path;
        ASSERT_EQ(messages.size(), 1u) << c.path;
        EXPECT_EQ(messages[0], std::string(c.message) + "\n" + c.path);
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.wmf"));
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

// A Windows-metafile picture on the drawing is part of a Windows metafile export.
TEST_F(DrawingCopyTest, AWindowsMetafilePictureIsInTheExportedWindowsMetafile) {
    PictureObject picture;
    picture.kind = kPictureMetafile;
    // The colour 1, 2, 3 marks the picture's own line, so that it can be found among the drawing's
    // lines in the playback.
    picture.data = PlaceableMetafileFile(0, 0, 1000, 500, 1000, vh::Rgb(1, 2, 3));
    picture.x1 = 0;
    picture.y1 = 0;
    picture.x2 = 4;
    picture.y2 = 2;
    picture.placed = 1;
    g_pictures.insert(g_pictures.begin(), picture);
    const std::string path = (folder / "with picture.wmf").string();
    ExportTo(path, kExportWindowsMetafile, 0);
    const Bytes wmf = FileBytes(path);
    vh::RecordingDc played;
    std::string fault;
    // The export is played into a recording device, so the search below proves that the picture is
    // drawn, not merely stored.
    ASSERT_TRUE(vh::PlayPlaceableMetafile(played, wmf, vh::Rect{0, 0, 1000, 1000}, fault)) << fault;
    bool pictureLine = false;
    for (const vh::DrawCall& call : played.Calls())
        pictureLine |=
            call.op == vh::DrawOp::Line && vh::PlainColor(call.state.pen.color) == vh::Rgb(1, 2, 3);
    EXPECT_TRUE(pictureLine);
}

}  // namespace
