#pragma once
// The drawing's sheet dialogs of Wendal DEFINE driven by a headless script over a 400 x 300 pixel
// drawing view on the built-in page, with the axes rebuilt on an empty graph-object table.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

#include "definecore/app/define_view_flags.h"
#include "definecore/problem/framework_names.h"
#include "framework/axes/axis_settings.h"
#include "framework/defaults/view_fonts.h"
#include "framework/graph/axis_builder.h"
#include "framework/graph/graph_objects.h"
#include "platform/base/string_table.h"
#include "platform/ui/backend.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui_resources.h"
#include "tests/definecore/support/fixture_view_flags.h"
#include "tests/framework/page/dialog_view_test.h"
#include "tests/framework/page/fake_view.h"

namespace sheet_test {

inline const vh::StringEntry kStrings[] = {
    {1031, "Wendal DEFINE"},
    {1051, "Data value must be a valid floating point number."},
    {1052, "Data value must be a valid floating point number > 0."},
    {1053, "Data value must be a valid floating point number >= 0."},
    {1055, "Data value must be an integer > 0."},
    {1110, " on "},
    {1710, "Regular"},
    {1711, "Bold"},
    {1712, "Italic"},
    {1720, "Do you wish to change all sketch text fonts to "},
};
inline const vh::StringTable kTable{"test", kStrings, sizeof(kStrings) / sizeof(kStrings[0])};

class SheetTest : public DialogViewTest {
  protected:
    // The dialogs in a product's layout: the seepage program's unless a test names another.
    explicit SheetTest(const char* resources = VH_FIXTURES "/../../resources/wendal1")
        : DialogViewTest(kTable, resources) {}

    void SetUp() override {
        DialogViewTest::SetUp();
        if (HasFatalFailure()) return;
        vh::definecore::fixture::InstallFixtureViewFlags();
        vh::definecore::ResetViewFlags();
        vh::definecore::ResetViewFonts();
        vh::definecore::g_axisSettings = vh::definecore::AxisSettings{};
        vh::framework::ResetGraphObjects();
        vh::framework::ResetAxisLabelCache();
    }

    void TearDown() override {
        vh::framework::SetProductTraits(nullptr);
        DialogViewTest::TearDown();
    }
};

// What a dialog showed when OK or Cancel was pressed.
template <class Proc>
int RunWatching(int templateId, Proc proc, std::function<void(vh::Dialog&)> watch, vh::LPARAM param = 0) {
    return vh::DialogBoxParam(
        templateId, nullptr,
        [&](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM l) {
            if (m == WM_COMMAND && (vh::LOWORD(w) == IDOK || vh::LOWORD(w) == IDCANCEL)) watch(d);
            return proc(d, m, w, l);
        },
        param);
}

}  // namespace sheet_test
