/*
 * Checks that a tab control can carry whole dialogs as its pages, shown and hidden as the
 * selection changes. The first test runs a modal dialog from a script and records what its two
 * procedures receive; the second drives a modeless dialog by direct calls. Both follow the page
 * pointer that InsertTabPage returns.
 */
#include "platform/ui/tab_pages.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_test_support.h"

namespace vh::test {
namespace {

// Dialog 500 has a tab control (501) over an edit box (502); its second tab's page is dialog 400 (an
// edit box 401 and its own OK) lying in the edit box's place.
TEST_F(UiTest, ATabsPageIsADialogShownOnlyWithItsTab) {
    // Selecting tab 1 shows the page, so the next step can reach edit 401 inside it; selecting tab
    // 0 hides it again before OK ends the outer dialog.
    UseScript(
        "select 501 1\n"
        "set 401 typed\n"
        "select 501 0\n"
        "click 1\n");
    Dialog* page = nullptr;
    LPARAM pageParam = 0;
    std::vector<std::string> pageEvents;
    std::vector<bool> shownAtChange;
    std::string typed;
    bool destroyed = false;
    const DialogProc pageProc = [&](Dialog& d, unsigned message, WPARAM w, LPARAM l) -> LRESULT {
        if (message == WM_INITDIALOG) pageParam = l;
        if (message == WM_COMMAND && LOWORD(w) == 401 && HIWORD(w) == EN_CHANGE)
            pageEvents.push_back(d.Item(401)->Text());
        if (message == WM_DESTROY) destroyed = true;
        return 0;
    };
    const int result =
        DialogBoxParam(500, nullptr, [&](Dialog& d, unsigned message, WPARAM w, LPARAM l) -> LRESULT {
            Control* tabs = d.Item(501);
            if (message == WM_INITDIALOG) {
                RemoveAllTabPages(*tabs);
                EXPECT_EQ(InsertTabPage(*tabs, -1, "Plain"), nullptr);
                page = InsertTabPage(*tabs, -1, "Inner", 400, pageProc, 7, d.Item(502)->WindowRect());
                tabs->SetCurSel(0);
                EXPECT_EQ(tabs->Pages(), (std::vector<std::string>{"Plain", "Inner"}));
                return 1;
            }
            // The page is already switched when this notification arrives: the script's two
            // selections record true, then false. SetCurSel(0) during WM_INITDIALOG adds no entry.
            if (message == WM_NOTIFY && reinterpret_cast<NotifyHeader*>(l)->code == TCN_SELCHANGE)
                shownAtChange.push_back(page->IsVisible());
            if (message == WM_COMMAND && LOWORD(w) == IDOK) {
                // The text has to be read before RemoveAllTabPages takes the page away.
                typed = page->Item(401)->Text();
                EXPECT_EQ(ShownTabPage(*tabs), nullptr);
                RemoveAllTabPages(*tabs);
                EXPECT_TRUE(tabs->Pages().empty());
                EndDialog(&d, IDOK);
            }
            return 1;
        });
    EXPECT_EQ(result, IDOK);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pageParam, 7);
    EXPECT_EQ(shownAtChange, (std::vector<bool>{true, false}));
    EXPECT_EQ(pageEvents, (std::vector<std::string>{"typed"}));  // the script reached the shown page
    EXPECT_EQ(typed, "typed");
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(Log(), "");
}

TEST_F(UiTest, APageTakesItsPlaceAndIsNeverSmallerThanItsTemplate) {
    Dialog* dialog = CreateDialogParam(500, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    Control* tabs = dialog->Item(501);
    const Rect place = dialog->Item(502)->WindowRect();
    Dialog* page = InsertTabPage(*tabs, -1, "Inner", 400, nullptr, 0, place);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->WindowRect().left, place.left);
    EXPECT_EQ(page->WindowRect().top, place.top);
    // The width is only a lower bound, since a template wider than the place keeps its own size.
    EXPECT_GE(page->WindowRect().Width(), place.Width());
    EXPECT_FALSE(page->IsVisible());
    // The control starts with one tab, so the page appended with -1 lands at index 1.
    EXPECT_EQ(TabPage(*tabs, 1), page);
    EXPECT_EQ(TabPage(*tabs, 5), nullptr);
    // A template that does not exist adds no tab.
    EXPECT_EQ(InsertTabPage(*tabs, -1, "Missing", 9999, nullptr, 0, place), nullptr);
    EXPECT_EQ(tabs->Pages().size(), 2u);
    tabs->SetCurSel(1);
    EXPECT_TRUE(page->IsVisible());
    EXPECT_EQ(ShownTabPage(*tabs), page);
    DestroyWindow(dialog);
}

}  // namespace
}  // namespace vh::test
