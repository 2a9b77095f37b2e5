/*
 * Gives the dialog tests a shared fixture and string table. DialogTest passes kTable to its base,
 * while a plain TEST that reads strings has to install the table itself.
 */
#pragma once
// The Zoom and Grid dialogs driven by a headless script over a 400 x 300 pixel drawing view.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/base/string_table.h"
#include "platform/ui/backend.h"
#include "platform/ui/ui_resources.h"
#include "tests/framework/page/dialog_view_test.h"
#include "tests/framework/page/fake_view.h"

namespace zoomdialogs_test {

inline const vh::StringEntry kStrings[] = {
    {1052, "Data value must be a valid floating point number > 0."},
    {1059, "inches"},
    {1070, "mm"},
    {1071, "cm"},
    {1072, "meters"},
    {1073, "feet"},
    {1074, "Actual Grid Spacing (mm)"},
    {1075, "Actual Grid Spacing (inches)"},
    {1277, "The maximum scaling factor for this page size is "},
    {1710, "Regular"},
    {1711, "Bold"},
    {1712, "Italic"},
};
// The count comes from the array, so a new string needs only its own row.
inline const vh::StringTable kTable{"test", kStrings, sizeof(kStrings) / sizeof(kStrings[0])};

class DialogTest : public DialogViewTest {
  protected:
    // VH_FIXTURES must be a string literal, because it is joined to the folder name at compile
    // time.
    DialogTest() : DialogViewTest(kTable, VH_FIXTURES "/gdi") {}
};

}  // namespace zoomdialogs_test
