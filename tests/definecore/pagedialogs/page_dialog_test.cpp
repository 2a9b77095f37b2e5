/*
 * Drives the page dialog with scripts of control numbers, then compares the texts it showed with
 * the page state it left behind; a table test checks the paper size taken from a locale name.
 * RunPage opens the dialog under the script last given to UseScript and copies its fields into a
 * PageSeen. A script has to close the dialog itself: click 1 accepts and stores, click 2 cancels
 * and makes RunPage return 0.
 */
#include "definecore/pagedialogs/page_dialog.h"

#include "definecore/pagedialogs/locale_paper.h"
#include "framework/page/page_state.h"
#include "tests/definecore/axes/sheet_dialog_support.h"

using namespace vh::definecore;
using namespace vh::framework;

namespace {

using sheet_test::RunWatching;
using sheet_test::SheetTest;

// A name without a territory, such as "C", falls to A4 like the territories that use it.
TEST(LocalePaperSheet, LetterWhereTheLocaleUsesItElseA4) {
    struct Case {
        const char* locale;
        double width, height;
    } cases[] = {
        {"en_US.UTF-8", 215.9, 279.4}, {"fr_CA", 215.9, 279.4}, {"de_DE.UTF-8", 210, 297},
        {"en_GB", 210, 297},           {"C", 210, 297},         {"", 210, 297},
    };
    for (const Case& c : cases) {
        const PaperSheet sheet = LocalePaperSheet(c.locale);
        EXPECT_EQ(sheet.widthMm, c.width) << c.locale;
        EXPECT_EQ(sheet.heightMm, c.height) << c.locale;
    }
}

struct PageSeen {
    std::string printerWidth, printerHeight, width, height, printer;
};

int RunPage(PageSeen& seen) {
    return RunWatching(IDD_PAGE, PageDlgProc, [&](vh::Dialog& d) {
        seen =
            PageSeen{vh::GetDlgItemText(&d, IDC_PAGE_PRINTER_WIDTH),
                     vh::GetDlgItemText(&d, IDC_PAGE_PRINTER_HEIGHT), vh::GetDlgItemText(&d, IDC_PAGE_WIDTH),
                     vh::GetDlgItemText(&d, IDC_PAGE_HEIGHT), vh::GetDlgItemText(&d, IDC_PAGE_PRINTER)};
    });
}

// The headless printer prints on Letter paper, all of it printable.
using PageDialogTest = SheetTest;

TEST_F(PageDialogTest, SizesGoBetweenInchesAndMillimetresWithoutDrift) {
    UseScript("click 260\nclick 2\n");
    PageSeen seen;
    EXPECT_EQ(RunPage(seen), 0);
    EXPECT_EQ(seen.width, "266.7");
    EXPECT_EQ(seen.height, "203.2");
    EXPECT_EQ(seen.printerWidth, "215.9");
    EXPECT_EQ(seen.printer, "headless");

    UseScript("click 260\nset 252 279.4\nclick 259\nclick 1\n");
    EXPECT_EQ(RunPage(seen), IDOK);
    EXPECT_EQ(seen.width, "11");
    EXPECT_EQ(seen.printerWidth, "8.5");
    EXPECT_EQ(seen.printerHeight, "11");
    EXPECT_EQ(g_pageUnits, kPageUnitsInches);
    EXPECT_EQ(g_pageSize[0], 11);
    EXPECT_EQ(g_pageSize[1], 8);
    EXPECT_EQ(g_pageOrigin[0], 0.75);
    EXPECT_EQ(view.modifiedMarks, 1);
}

// The origin is converted with the size, 0.75 x 25.4 = 19.05, and the logical size counts tenths
// of a millimetre.
TEST_F(PageDialogTest, MillimetresTakeTheOriginInMillimetres) {
    UseScript("click 260\nclick 1\n");
    PageSeen seen;
    EXPECT_EQ(RunPage(seen), IDOK);
    EXPECT_EQ(g_pageUnits, kPageUnitsMillimetres);
    EXPECT_DOUBLE_EQ(g_pageSize[0], 266.7);
    EXPECT_DOUBLE_EQ(g_pageOrigin[0], 19.05);
    EXPECT_EQ(g_pageSizeLogical[0], 2667);  // the mapping follows
}

// The refused OK leaves the dialog open, so the script needs click 2 to end it.
TEST_F(PageDialogTest, NegativeSizesAreRefused) {
    UseScript("set 253 -1\nclick 1\nclick 2\n");
    PageSeen seen;
    EXPECT_EQ(RunPage(seen), 0);
    EXPECT_NE(Log().find("Data value must be a valid floating point number >= 0."), std::string::npos)
        << Log();
    EXPECT_EQ(g_pageSize[1], 8);
    EXPECT_EQ(view.modifiedMarks, 0);
}

}  // namespace
