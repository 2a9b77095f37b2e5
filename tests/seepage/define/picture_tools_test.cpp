/*
 * Drives the picture commands as a user would, with routed frame commands, clicks in the view and
 * button presses in the modeless dialog, then checks the globals g_pictures, g_currentMode and
 * g_modified. g_pictures runs from back to front, with a marker standing for the program's own
 * drawing, while the dialog lists the same entries front first, so the two indexes run against
 * each other. An import waits in mode 12 for the click that places it. The dialog runs in mode
 * 110, and scaling passes through modes 13 and 14 before it returns there.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "definecore/problem/framework_names.h"
#include "framework/app/view_mouse.h"
#include "framework/pictures/picture_geometry.h"
#include "framework/pictures/picture_list.h"
#include "framework/pictures/picture_scaling.h"
#include "tests/framework/pictures/picture_test_files.h"
#include "tests/seepage/define/attribute_tool_test_support.h"

using namespace vh::definecore;

namespace {

// The first two ids go through RouteFrameCommand; the others are controls looked up in, or pressed
// on, whichever dialog g_modelessDialog points to at that moment.
constexpr int kImportPicture = 114;
constexpr int kModifyPictures = 40032;
constexpr int kList = 240;
constexpr int kUp = 5565;
constexpr int kDown = 5566;
constexpr int kScale = 5579;
constexpr int kLink = 5569;
constexpr int kDelete = 242;
constexpr int kImport = 421;

// The picture list and the mode are globals that outlive a test, so the fixture starts the list
// afresh and empties it again at the end.
class PictureToolTest : public AttributeToolTest {
  protected:
    void SetUp() override {
        AttributeToolTest::SetUp();
        // The process id in the name keeps test programs running side by side out of each other's
        // folder.
        folder_ = std::filesystem::temp_directory_path() / ("vh_picture_tools_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        // 1000 pixels a metre: a bitmap of 100 x 50 pixels is 10 x 5 cm on paper.
        bitmapPath = (folder_ / "site.bmp").string();
        WritePictureFile(bitmapPath, OneBitBitmapFile(100, 50, 1000));
        ASSERT_EQ(StartPictureList(), 1);
        // Cleared after the list is set up, so that a 1 seen later comes from the test's own
        // commands.
        g_modified = 0;
    }
    void TearDown() override {
        // A test that stopped at a failed ASSERT may still be inside a mode; it is ended before
        // the pictures and the base fixture's state go away.
        if (g_currentMode != kModeNone) EndModeAndReleaseCapture();
        g_pictures.clear();
        std::filesystem::remove_all(folder_);
        AttributeToolTest::TearDown();
    }

    // Pictures by file name from back to front, "drawing" for the marker.
    static std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (const PictureObject& p : g_pictures)
            names.push_back(p.IsMarker() ? "drawing" : std::filesystem::path(p.fileName).filename().string());
        return names;
    }
    // The pixels come from a bitmap made in memory, and the test writes no file under the name it
    // gives; the name serves to recognise the picture in Order() and Rows().
    static PictureObject Placed(const std::string& name, float x1, float y1, float x2, float y2) {
        PictureObject p = PlacedBitmapPicture(4, 4, x1, y1, x2, y2);
        p.fileName = "/pictures/" + name;
        return p;
    }
    // Looked up anew on every call because g_modelessDialog changes: while the scaling dialog is
    // current, this does not reach the list of Modify Pictures.
    vh::Control* List() { return vh::GetDlgItem(g_modelessDialog, kList); }
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int r = 0; r < List()->Count(); ++r) rows.push_back(List()->RowText(r));
        return rows;
    }
    // Clears the old selection with row -1, selects the rows asked for, then sends one
    // LBN_SELCHANGE, so the dialog updates its buttons from the finished selection and not from a
    // half-made one.
    void SelectOnly(std::initializer_list<int> rows) {
        List()->SetSel(-1, false);
        for (int r : rows) List()->SetSel(r, true);
        vh::NotifyParent(*List(), LBN_SELCHANGE);
    }
    bool Enabled(int id) { return vh::GetDlgItem(g_modelessDialog, id)->IsEnabled(); }
    void Press(int id) { vh::SendMessage(g_modelessDialog, WM_COMMAND, static_cast<vh::WPARAM>(id), 0); }

    std::string bitmapPath;

  private:
    std::filesystem::path folder_;
};

TEST_F(PictureToolTest, AnImportedPictureGoesBehindEverythingAndTheNextClickPlacesItAtItsNaturalSize) {
    Script("file " + bitmapPath + "\n");
    RouteFrameCommand(kImportPicture);
    ASSERT_EQ(g_currentMode, 12);
    // Order() starts at the back, so the new picture standing before the marker means it lies
    // behind the drawing.
    EXPECT_EQ(Order(), (std::vector<std::string>{"site.bmp", "drawing"}));
    EXPECT_EQ(g_pictures[0].placed, 0);
    EXPECT_EQ(g_modified, 1);

    ClickAt(2, 3);
    EXPECT_EQ(g_currentMode, kModeNone);
    const PictureObject& p = g_pictures[0];
    EXPECT_EQ(p.placed, 1);
    EXPECT_NEAR(p.x1, 2, 0.05);
    EXPECT_NEAR(p.y1, 3, 0.05);
    // Paper size in metres times the scale: 100 pixels at 1000 a metre are 0.1 m, which at a scale
    // of 500 would be 50 units wide and 25 high.
    EXPECT_NEAR(p.x2 - p.x1, 0.1 * vh::framework::g_horizontalScale, 1e-3);
    EXPECT_NEAR(p.y2 - p.y1, 0.05 * vh::framework::g_verticalScale, 1e-3);
}

// A picture placed reaching past the page's edges: the page grows to hold it.
TEST_F(PictureToolTest, APicturePlacedPastThePageWidensThePage) {
    Script("file " + bitmapPath + "\n");
    RouteFrameCommand(kImportPicture);
    // A copy, since the click below changes the global extents it is compared with.
    const vh::framework::PageExtents before = vh::framework::g_pageExtents;
    // One unit inside the far corner: the click itself is still on the page, and the picture drawn
    // from there runs over the edge.
    ClickAt(before.xMax - 1, before.yMax - 1);
    const PictureObject& p = g_pictures[0];
    ASSERT_GT(p.x2, before.xMax);
    EXPECT_GE(vh::framework::g_pageExtents.xMax, p.x2);
    EXPECT_GE(vh::framework::g_pageExtents.yMax, p.y2);
}

TEST_F(PictureToolTest, ARightClickWhilePlacingDropsThePicture) {
    Script("file " + bitmapPath + "\n");
    RouteFrameCommand(kImportPicture);
    ASSERT_EQ(g_currentMode, 12);
    // Importing again before the click: the new picture takes the waiting one's place, none is left unplaced.
    Script("file " + bitmapPath + "\n");
    RouteFrameCommand(kImportPicture);
    EXPECT_EQ(Order(), (std::vector<std::string>{"site.bmp", "drawing"}));
    RightClick();
    EXPECT_EQ(g_currentMode, kModeNone);
    EXPECT_EQ(Order(), (std::vector<std::string>{"drawing"}));
}

TEST_F(PictureToolTest, ModifyPicturesListsFrontToBackAndItsButtonsFollowTheSelection) {
    // Back to front here, so front.bmp at index 2 becomes row 0 of the dialog and back.bmp at
    // index 0 becomes row 2.
    g_pictures = {Placed("back.bmp", 0, 0, 5, 5), DrawingMarker(), Placed("front.bmp", 1, 1, 4, 4)};
    RouteFrameCommand(kModifyPictures);
    ASSERT_EQ(g_currentMode, 110);
    ASSERT_NE(g_modelessDialog, nullptr);
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"/pictures/front.bmp", "Wendal Objects", "/pictures/back.bmp"}));
    // The marker's entry is selected: it moves, but is neither deleted, relinked nor scaled.
    EXPECT_TRUE(List()->IsSelected(1));
    EXPECT_TRUE(Enabled(kUp));
    EXPECT_FALSE(Enabled(kDelete));
    EXPECT_FALSE(Enabled(kLink));
    EXPECT_FALSE(Enabled(kScale));

    SelectOnly({0});
    EXPECT_TRUE(Enabled(kDelete) && Enabled(kLink) && Enabled(kScale));
    // The selection is also kept in the picture itself: row 0 of three is index 2.
    EXPECT_EQ(g_pictures[2].selection, 2);
    Press(kUp);  // already in front
    EXPECT_EQ(Order(), (std::vector<std::string>{"back.bmp", "drawing", "front.bmp"}));
    Press(kDown);  // behind the drawing now
    EXPECT_EQ(Order(), (std::vector<std::string>{"back.bmp", "front.bmp", "drawing"}));
    // The selection travels with the picture, from row 0 to row 1, so the next press moves the
    // same one.
    EXPECT_TRUE(List()->IsSelected(1));
    Press(kDown);
    Press(kDown);  // already at the back
    EXPECT_EQ(Order(), (std::vector<std::string>{"front.bmp", "back.bmp", "drawing"}));

    // Two entries apart are no block: nothing moves or goes.
    SelectOnly({0, 2});
    EXPECT_FALSE(Enabled(kUp) || Enabled(kDown) || Enabled(kDelete));
    // The rows now read drawing, back.bmp, front.bmp, so rows 1 and 2 are two neighbouring
    // pictures without the marker and can go together.
    SelectOnly({1, 2});
    EXPECT_TRUE(Enabled(kDelete));
    Press(kDelete);
    EXPECT_EQ(Order(), (std::vector<std::string>{"drawing"}));
    EXPECT_TRUE(List()->IsSelected(0));
    EXPECT_EQ(g_modified, 1);

    // A right click undoes every change since the dialog opened.
    RightClick();
    EXPECT_EQ(g_currentMode, kModeNone);
    EXPECT_EQ(g_modelessDialog, nullptr);
    // Deleted pictures are back and the moves are undone, and the modified flag returns to its
    // value from before the dialog.
    EXPECT_EQ(Order(), (std::vector<std::string>{"back.bmp", "drawing", "front.bmp"}));
    EXPECT_EQ(g_modified, 0);
    for (const PictureObject& p : g_pictures) EXPECT_EQ(p.selection, 0);
}

TEST_F(PictureToolTest, AClickInModifyPicturesSelectsThePictureUnderItOrTheDrawing) {
    g_pictures = {Placed("back.bmp", 0, 0, 5, 5), DrawingMarker(), Placed("front.bmp", 1, 1, 4, 4)};
    RouteFrameCommand(kModifyPictures);
    // Outside front.bmp, which ends at 4, but inside back.bmp, which ends at 5.
    ClickAt(4.5f, 4.5f);
    EXPECT_EQ(List()->SelectedRows(), std::vector<int>{2});
    // Both pictures cover this point; the one in front wins.
    ClickAt(2, 2);
    EXPECT_EQ(List()->SelectedRows(), std::vector<int>{0});
    // No picture lies here, so the click selects the drawing's entry.
    ClickAt(30, 30);
    EXPECT_EQ(List()->SelectedRows(), std::vector<int>{1});
    Press(IDOK);
    EXPECT_EQ(g_currentMode, kModeNone);
    EXPECT_EQ(g_modelessDialog, nullptr);
}

TEST_F(PictureToolTest, ImportFromTheDialogPlacesThePictureAndReturnsToTheDialog) {
    RouteFrameCommand(kModifyPictures);
    // Kept to show that the import hides this dialog and shows the same one again, not a new one.
    vh::Window* dialog = g_modelessDialog;
    Script("file " + bitmapPath + "\n");
    Press(kImport);
    ASSERT_EQ(g_currentMode, 12);
    EXPECT_FALSE(dialog->IsVisible());
    ClickAt(1, 1);
    EXPECT_EQ(g_currentMode, 110);
    EXPECT_EQ(g_modelessDialog, dialog);
    EXPECT_TRUE(dialog->IsVisible());
    // The import goes to the back, which is the last row; with the drawing in row 0 it is row 1,
    // and it comes back selected.
    EXPECT_EQ(Rows().back(), bitmapPath);
    EXPECT_EQ(List()->SelectedRows(), std::vector<int>{1});
    EXPECT_EQ(g_pictures[0].placed, 1);
}

TEST_F(PictureToolTest, ScalePictureMovesAndStretchesThePictureOntoTheTypedPoints) {
    g_pictures = {DrawingMarker(), Placed("plan.bmp", 0, 0, 8, 4)};
    RouteFrameCommand(kModifyPictures);
    SelectOnly({0});
    vh::Window* modify = g_modelessDialog;
    Press(kScale);
    ASSERT_EQ(g_currentMode, 13);
    ASSERT_NE(g_modelessDialog, modify);
    EXPECT_FALSE(Enabled(3136));  // Apply waits for the two points

    ClickAt(2, 1);
    EXPECT_NEAR(std::stod(vh::GetDlgItemText(g_modelessDialog, 1078)), 2, 0.01);  // "%1.5g" of the click
    // Both points at y = 1 would leave no height to scale by. Point A stays, and the mode still
    // waits for B.
    ClickAt(6, 1);                                                                // on A's row: refused
    EXPECT_EQ(messages.back(),
              "Reference points cannot aligned with each other.\nPlease define point B again.");
    EXPECT_EQ(g_currentMode, 13);
    ClickAt(6, 3);
    ASSERT_EQ(g_currentMode, 14);
    EXPECT_TRUE(Enabled(3136));

    vh::SetDlgItemText(g_modelessDialog, 1078, "");
    Press(3136);
    EXPECT_EQ(messages.back(), "Please enter proper point coordinates.");
    // By their use here, 1078 and 1080 hold x and y of A, 1079 and 1081 those of B. A (10, 10) and
    // B (10, 20) share their x, so the width would shrink to nothing.
    vh::SetDlgItemText(g_modelessDialog, 1078, "10");
    vh::SetDlgItemText(g_modelessDialog, 1080, "10");
    vh::SetDlgItemText(g_modelessDialog, 1079, "10");
    vh::SetDlgItemText(g_modelessDialog, 1081, "20");
    Press(3136);
    EXPECT_EQ(messages.back(), "For the coordinates entered the picture will have no size.");

    // A from (2, 1) to (10, 10), B from (6, 3) to (18, 14): twice as wide and high about A.
    vh::SetDlgItemText(g_modelessDialog, 1079, "18");
    vh::SetDlgItemText(g_modelessDialog, 1081, "14");
    const std::size_t shown = messages.size();
    Press(3136);
    EXPECT_EQ(messages.size(), shown);
    // Factor (18 - 10) / (6 - 2) = 2 across and (14 - 10) / (3 - 1) = 2 up. The left edge goes to
    // 10 + (0 - 2) * 2 = 6 and the right to 10 + (8 - 2) * 2 = 22; bottom and top go to 8 and 16.
    const PictureObject& p = g_pictures[1];
    // The clicks stand on view pixels: within a few of them.
    EXPECT_NEAR(p.x1, 6, 0.1);
    EXPECT_NEAR(p.y1, 8, 0.1);
    EXPECT_NEAR(p.x2, 22, 0.1);
    EXPECT_NEAR(p.y2, 16, 0.1);
    EXPECT_EQ(g_modified, 1);
    // Copied because p refers to the live picture. Were the second Apply measured from the clicked
    // points again, the width would double once more, from 16 to 32.
    const float before[4] = {p.x1, p.y1, p.x2, p.y2};
    Press(3136);  // the same values again change nothing
    EXPECT_FLOAT_EQ(p.x1, before[0]);
    EXPECT_FLOAT_EQ(p.y2, before[3]);

    Press(IDCANCEL);  // Close
    EXPECT_EQ(g_currentMode, 110);
    EXPECT_EQ(g_modelessDialog, modify);
    EXPECT_TRUE(modify->IsVisible());
    EXPECT_EQ(g_pictureScale.clicks, 0);
}

}  // namespace
