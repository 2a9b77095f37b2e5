/*
 * Runs scripts against the real zoom dialog procedure and checks the link between the percentage
 * field and the radio buttons, the zoom that OK applies, and the input it refuses. The dialog
 * starts from g_zoom, a factor, but shows and takes percentages, so 1.25 appears as 125. Cancel
 * and OK return the same result here, so the tests tell them apart by g_zoom and the log.
 */
#include "framework/zoomdialogs/zoom_dialog.h"

#include "dialog_test_support.h"
#include "framework/page/view_transforms.h"
#include "platform/base/format.h"

using namespace vh::framework;

namespace {

using zoomdialogs_test::DialogTest;

struct Seen {
    int checked = 0;  // the checked radio button, 0 for none
    std::string text;
};

// Runs the dialog and notes, when OK or Cancel is pressed, which radio button is checked and what the
// field shows.
int RunAndWatch(Seen& seen) {
    // The state is noted before ZoomDlgProc handles the button, because that call may close the
    // dialog.
    return vh::DialogBoxParam(IDD_ZOOM, nullptr, [&](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM l) {
        if (m == WM_COMMAND && (vh::LOWORD(w) == IDOK || vh::LOWORD(w) == IDCANCEL)) {
            // An earlier refused OK may have left a value here, so it is cleared before each look
            // at the buttons.
            seen.checked = 0;
            // The loop relies on the radio button ids being consecutive from IDC_ZOOM_50 to
            // IDC_ZOOM_200.
            for (int id = IDC_ZOOM_50; id <= IDC_ZOOM_200; ++id)
                if (vh::IsDlgButtonChecked(&d, id)) seen.checked = id;
            seen.text = vh::GetDlgItemText(&d, IDC_ZOOM_SPECIFIED);
        }
        return ZoomDlgProc(d, m, w, l);
    });
}

TEST_F(DialogTest, ZoomDialogShowsTheZoomAndFollowsTheUser) {
    struct Case {
        const char* name;
        float zoom;
        const char* script;
        int checked;
        const char* text;
    } cases[] = {
        {"1.25 checks nothing", 1.25f, "click 2\n", 0, "125"},
        {"1.5 checks 150 %", 1.5f, "click 2\n", IDC_ZOOM_150, "150"},
        {"typing 150 and leaving the field checks 15&0%", 1, "set 330 150\nclick 2\n", IDC_ZOOM_150, "150"},
        {"a typed fraction is shown rounded", 1, "set 330 99.6\nclick 2\n", IDC_ZOOM_100, "100"},
        {"no button for 120", 1, "set 330 120\nclick 2\n", 0, "120"},
        {"a radio button writes its percentage", 1, "click 224\nclick 2\n", IDC_ZOOM_200, "200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_zoom = c.zoom;
        // The zoom was assigned directly, so the page mapping has to be brought in line with it
        // before the dialog opens.
        UpdatePageMapping();
        UseScript(c.script);
        Seen seen;
        EXPECT_EQ(RunAndWatch(seen), IDOK);  // Cancel ends with IDOK as well
        EXPECT_EQ(seen.checked, c.checked);
        EXPECT_EQ(seen.text, c.text);
        EXPECT_FLOAT_EQ(g_zoom, c.zoom);  // Cancel changes nothing
    }
}

TEST_F(DialogTest, ZoomDialogAppliesTheZoomAroundTheViewCentre) {
    CentreViewOn(20, 15);
    double x0 = 0, y0 = 0;
    // The centre is read back after the move, so the later comparison is with what the view really
    // holds rather than with the 20 and 15 asked for.
    GetViewCentreWorld(&x0, &y0);
    UseScript("set 330 250\nclick 1\n");
    Seen seen;
    EXPECT_EQ(RunAndWatch(seen), IDOK);
    EXPECT_FLOAT_EQ(g_zoom, 2.5f);
    double x = 0, y = 0;
    GetViewCentreWorld(&x, &y);
    EXPECT_NEAR(x, x0, 0.03);
    EXPECT_NEAR(y, y0, 0.03);
    EXPECT_GT(view.invalidations, 0);
    EXPECT_EQ(g_zoomHistory.index, 0);  // the dialog keeps no history
}

// The last case is built from g_maxZoom, so it follows the page size: a maximum of 4 would type
// 401.0000 and expect a message ending in 400. Each script clicks OK, which is refused, and then
// Cancel.
TEST_F(DialogTest, ZoomDialogRefusesZeroTextAndTooMuch) {
    struct Case {
        const char* name;
        std::string typed;
        std::string message;
    } cases[] = {
        {"zero", "0", "Data value must be a valid floating point number > 0."},
        {"text", "big", "Data value must be a valid floating point number > 0."},
        {"negative", "-50", "Data value must be a valid floating point number > 0."},
        {"one percent above the maximum", vh::Format("%.4f", static_cast<double>(g_maxZoom) * 100 + 1),
         "The maximum scaling factor for this page size is " +
             vh::Format("%3.0f", static_cast<double>(g_maxZoom) * 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_zoom = 1;
        UseScript("set 330 " + c.typed + "\nclick 1\nclick 2\n");
        Seen seen;
        EXPECT_EQ(RunAndWatch(seen), IDOK);
        EXPECT_NE(Log().find(c.message), std::string::npos) << Log();
        EXPECT_FLOAT_EQ(g_zoom, 1);  // the dialog stayed open and was cancelled
    }
}

// The limit itself is allowed. Six decimals keep the typed text close enough to g_maxZoom that the
// trip through text does not push it over, and a log without "message" shows that no box was
// raised.
TEST_F(DialogTest, ZoomDialogAcceptsExactlyTheMaximum) {
    UseScript("set 330 " + vh::Format("%.6f", static_cast<double>(g_maxZoom) * 100) + "\nclick 1\n");
    Seen seen;
    EXPECT_EQ(RunAndWatch(seen), IDOK);
    EXPECT_EQ(Log().find("message"), std::string::npos) << Log();
    EXPECT_FLOAT_EQ(g_zoom, g_maxZoom);
}

// The lookup has no tolerance, so 150.0001 matches no button. A typed 99.6 therefore has to be
// rounded to 100 before its button can be found.
TEST(ZoomRadio, ExactValuesOnly) {
    EXPECT_EQ(ZoomRadioForPercent(50), IDC_ZOOM_50);
    EXPECT_EQ(ZoomRadioForPercent(200), IDC_ZOOM_200);
    EXPECT_EQ(ZoomRadioForPercent(150.0001), 0);
}

}  // namespace
