/*
 * Gives every drawing test a fresh problem with its message boxes captured, and takes the global
 * hooks down again afterwards. Set-up installs the string table, the message handler, the view
 * flags, the reset steps and the label ids before it starts the problem, then forgets any messages
 * so far. The file helpers all work inside one folder that is made on first use and removed at the
 * end. Tests name the data file, such as dam.wnd, and the helpers reach its drawing by turning the
 * last letter into a 2, giving dam.wn2.
 */
#include "tests/definecore/drawingfile/drawing_test_support.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "definecore/app/define_app.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/new_problem.h"
#include "framework/core/data_file_path.h"
#include "framework/drawingfile/drawing_file.h"
#include "framework/labels/custom_label_strings.h"
#include "framework/product/product_traits.h"
#include "platform/base/string_table.h"
#include "tests/definecore/support/fixture_view_flags.h"
#include "tests/framework/pictures/picture_test_files.h"
#include "testsupport/test_folder.h"

using namespace vh::framework;

using namespace vh::definecore;

extern const vh::StringTable g_wendal1StringTable;

namespace {

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty, as it would match at every
    // position.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

void DrawingFileTest::SetUp() {
    vh::SetActiveStringTable(&g_wendal1StringTable);
    // The handler captures this fixture, so the previous one must be put back before the fixture
    // is destroyed; TearDown does that first.
    previous_ = vh::SetMessageBoxHandler(
        [this](vh::Window*, const std::string& text, const std::string&, unsigned style) {
            messages.push_back(text);
            // The low four bits of the style hold the button set. The answer is read when the box
            // appears, so a test may change it after set-up.
            return (style & 0xF) == MB_YESNO ? questionAnswer : vh::DefaultMessageBoxAnswer(style);
        });
    vh::definecore::fixture::InstallFixtureViewFlags();
    InstallDefineResetSteps();
    // Positions 61 (comments), 62 (file name) and 71 (separator) as the seepage program numbers them.
    std::vector<unsigned> ids(82, 0);
    // Positions count from 1, so position 61 is index 60. The 82 entries end at position 82, which
    // leaves a caption for position 83 without a label.
    ids[60] = 1799;
    ids[61] = 1800;
    ids[70] = 1900;
    vh::definecore::g_customLabelStrings.SetCustomisableIds(ids);
    ASSERT_EQ(NewProblem(1, 0), 1);
    // Tests count the boxes exactly, so anything shown during set-up must not remain in the list.
    messages.clear();
}

void DrawingFileTest::TearDown() {
    vh::SetMessageBoxHandler(previous_);
    SetProblemResetSteps(ProblemResetSteps{});
    SetProductTraits(nullptr);
    vh::SetActiveStringTable(nullptr);
    // An empty name means that the test never asked for a folder, and there is nothing to delete.
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

std::string DrawingFileTest::WorkFolder() {
    if (folder_.empty()) folder_ = vh::test::MakeTestFolder("wn2file_");
    return folder_;
}

std::string DrawingFileTest::DataPath(const std::string& name) {
    const std::string path = WorkFolder() + "/" + name;
    SetDataFilePath(path);
    return path;
}

std::string DrawingFileTest::FixtureBytes(const std::string& fixture) {
    return Replaced(ReadWholeFile(std::string(VH_FIXTURES) + "/drawing/" + fixture), "@FOLDER@",
                    WorkFolder());
}

void DrawingFileTest::CopyFixture(const std::string& fixture, const std::string& dataName) {
    std::string drawing = dataName;
    // Turns dam.wnd into dam.wn2. The name must not be empty, because back() needs a last
    // character.
    drawing.back() = '2';
    WriteWholeFile(WorkFolder() + "/" + drawing, FixtureBytes(fixture));
}

std::string DrawingFileTest::SavedBytes(const std::string& dataName) {
    const std::string path = DataPath(dataName);
    // A failed save is recorded with the last box shown, and the function goes on. ASSERT_EQ
    // cannot stand here because it returns without a value.
    EXPECT_EQ(vh::definecore::SaveDrawingFile(path), 1) << (messages.empty() ? "" : messages.back());
    std::string drawing = path;
    drawing.back() = '2';
    return ReadWholeFile(drawing);
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // A file that cannot be opened gives an empty string, just as an empty file does.
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    // Makes missing folders first, so that a name such as pics/Section.bmp can be written into a
    // new work folder.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string TinyBitmap() {
    // File header, 40-byte information header of a 1 x 1 24-bit bitmap, one padded row.
    std::string b = std::string("BM") + std::string(12, '\0');
    std::string info(40, '\0');
    // The header's numbers are little-endian and below 256, so setting the lowest byte of each is
    // enough; the others stay zero.
    info[0] = 40;
    info[4] = 1;   // width
    info[8] = 1;   // height
    info[12] = 1;  // planes
    info[14] = 24;
    // One pixel takes 3 bytes and the row is padded to 4. The length is passed because the last
    // byte is zero, where a plain C string would end.
    return b + info + std::string("\x10\x20\x30\x00", 4);
}

std::string TinyPlaceableMetafile() {
    const PictureBytes b = PlaceableMetafileFile(0, 0, 100, 100, 254);
    return std::string(b.begin(), b.end());
}

std::string TinyEnhancedMetafile() {
    const PictureBytes b = EnhancedMetafileFile(0, 0, 8000, 5000);
    return std::string(b.begin(), b.end());
}
