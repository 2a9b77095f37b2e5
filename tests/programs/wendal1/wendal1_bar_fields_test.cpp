/*
 * Scripts type into the zoom box and the grid spacing fields of the frame's bars, and each test
 * compares the field's text with the value in g_zoom or g_gridSpacing. Typing alone changes
 * nothing: the value is applied when a click on another field takes the focus away, so a typed
 * entry needs two steps, while a list choice or a spin arrow needs one. The step counts in the
 * tables must therefore match the script lines.
 */
#include <gtest/gtest.h>

#include "definecore/problem/framework_names.h"
#include "framework/app/bar_fields.h"
#include "framework/page/page_state.h"
#include "platform/base/format.h"
#include "platform/ui/control.h"
#include "tests/programs/wendal1/wendal1_session.h"

using namespace vh::framework;

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

using Wendal1BarFields = Wendal1Session;

// A missing field yields "(none)", so the comparison fails with a readable text instead of a null
// pointer being followed.
std::string FieldText(int id) {
    vh::Window* w = g_frameWindow->Child(id);
    return w ? w->Text() : "(none)";
}

TEST_F(Wendal1BarFields, TheZoomBoxZoomsOnWhatIsTypedOrChosen) {
    Start(
        "set 3017 150\n"
        "click 1078\n"  // leaving the box applies it
        "set 3017 75%\n"
        "click 1078\n"
        "set 3017 0\n"  // no zoom: the box shows the zoom in force again
        "click 1078\n"
        "set 3017 lots\n"
        "click 1078\n"
        "select 3017 0\n"    // 500%
        "select 3017 8\n"    // Whole Page
        "select 3017 9\n");  // All Objects of an empty problem: nothing to zoom on
    const vh::Window* box = g_frameWindow->Child(kZoomBox);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->Kind(), vh::WindowKind::ComboBox);
    const auto* combo = static_cast<const vh::Control*>(box);
    // The script chooses rows by number, so the list's length and order matter: row 9 must be All
    // Objects.
    ASSERT_EQ(combo->Count(), 10);
    EXPECT_EQ(combo->RowText(3), "150%");
    EXPECT_EQ(combo->RowText(9), "All Objects");
    EXPECT_EQ(FieldText(kZoomBox), "100%");

    struct After {
        int steps;
        float zoom;
        const char* text;
    };
    // Typed 150 gives 150 / 100 = 1.5. The text is padded to three digits, hence the blank in "
    // 75%". The next two rows keep 0.75 because 0 and "lots" are turned down.
    const After cases[] = {
        {2, 1.5f, "150%"}, {2, 0.75f, " 75%"}, {2, 0.75f, " 75%"}, {2, 0.75f, " 75%"}, {1, 5.0f, "500%"},
    };
    for (const After& c : cases) {
        for (int i = 0; i < c.steps; ++i) Step();
        EXPECT_FLOAT_EQ(g_zoom, c.zoom) << c.text;
        EXPECT_EQ(FieldText(kZoomBox), c.text);
    }
    Step();  // Whole Page
    // The page zoom is taken from the program and not fixed here; it serves as the value All
    // Objects must leave alone.
    const float page = g_zoom;
    EXPECT_LT(page, 1.0f);
    EXPECT_EQ(FieldText(kZoomBox), vh::Format("%3.0f%%", page * 100.0));
    Step();  // All Objects
    EXPECT_FLOAT_EQ(g_zoom, page);
    EXPECT_EQ(log_.str().find("error"), std::string::npos) << log_.str();
}

TEST_F(Wendal1BarFields, GridSpacingsStaySquareOnPaperAndTheSpinsDoubleAndHalve) {
    Start(
        "set 1078 2\n"
        "click 3017\n"
        "scroll 1082 51\n"  // the upper arrow
        "scroll 1081 49\n"  // the lower arrow of Y
        "set 1079 3\n"
        "click 1078\n");
    // Both scales must stand before the first step. Equal spacing on paper means x / 200 = y /
    // 100, so typing X 2 gives Y 1, and typing Y 3 gives X 6.
    g_horizontalScale = 200;
    g_verticalScale = 100;
    struct After {
        int steps;
        float x, y;
        const char* xText;
        const char* yText;
    };
    const After cases[] = {
        {2, 2, 1, "2", "1"},  // Y follows X through the scales
        {1, 4, 2, "4", "2"},  // doubled
        {1, 2, 1, "2", "1"},  // halved
        {2, 6, 3, "6", "3"},  // X follows Y
    };
    for (const After& c : cases) {
        for (int i = 0; i < c.steps; ++i) Step();
        EXPECT_FLOAT_EQ(g_gridSpacing[0], c.x) << c.xText;
        EXPECT_FLOAT_EQ(g_gridSpacing[1], c.y) << c.yText;
        EXPECT_EQ(FieldText(kGridEditX), c.xText);
        EXPECT_EQ(FieldText(kGridEditY), c.yText);
    }
    EXPECT_EQ(log_.str().find("error"), std::string::npos) << log_.str();
}

TEST_F(Wendal1BarFields, ABadSpacingIsRefusedAndAHiddenBarTakesNoTyping) {
    Start(
        "set 1078 -1\n"
        "click 3017\n"
        "command 601\n"
        "set 1078 5\n");
    // Taken before any step, as the spacing that both the refused -1 and the failed typing must
    // leave in place.
    const float x = g_gridSpacing[0];
    Step();
    Step();
    EXPECT_FLOAT_EQ(g_gridSpacing[0], x);
    EXPECT_EQ(FieldText(kGridEditX), vh::Format("%1.5g", static_cast<double>(x)));
    Step();  // hides the grid bar and its fields
    EXPECT_FALSE(g_frameWindow->Child(kGridEditX)->IsVisible());
    Step();
    EXPECT_NE(log_.str().find("error: line 4"), std::string::npos) << log_.str();
    EXPECT_FLOAT_EQ(g_gridSpacing[0], x);
}

TEST_F(Wendal1BarFields, TheFieldsFollowZoomAndGridChangedElsewhere) {
    Start("command 262\n");
    Step();  // Zoom Page
    EXPECT_EQ(FieldText(kZoomBox), vh::Format("%3.0f%%", g_zoom * 100.0));
    g_gridSpacing[0] = 0.25f;
    // The spacing was written straight into the variable, with no command to announce it; the
    // field shows it once the backend has settled.
    backend_->Settle();
    EXPECT_EQ(FieldText(kGridEditX), "0.25");
}

}  // namespace
