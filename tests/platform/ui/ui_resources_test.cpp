/*
 * Checks the text format that describes dialogs, menus, accelerators, bars and pictures, from
 * parsing through to the placing of controls. Some tests parse one text into a local UiResources;
 * others load a folder or a list of named texts into the active resources, which are shared by the
 * whole process, and read them back through ActiveUiResources and the Find functions. The layout
 * tests feed parsed dialog templates to LayoutDialog and compare the resulting rectangles by
 * control index. Tests that install their own texts finish by setting empty resources, so that
 * nothing carries over.
 */
#include "platform/ui/ui_resources.h"

#include <gtest/gtest.h>

#include <iterator>
#include <utility>
#include <vector>

#include "platform/ui/control.h"

namespace vh {
namespace {

// Loads the fixture folder and returns a copy, so a test keeps its data whatever becomes active
// later.
UiResources Fixture() {
    std::string error;
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void. After a failed load the function still returns whatever is active.
    EXPECT_TRUE(LoadUiResourcesFromFolder(VH_FIXTURES "/ui", error)) << error;
    return ActiveUiResources();
}

TEST(UiResources, ReadsDialogsMenusAcceleratorsAndBars) {
    UiResources r = Fixture();
    ASSERT_EQ(r.dialogs.count(100), 1u);
    const DialogTemplate& d = r.dialogs.at(100);
    EXPECT_EQ(d.caption, "Numbers");
    ASSERT_EQ(d.controls.size(), 10u);
    // A label that nobody addresses carries the id -1, which may occur more than once in a dialog.
    EXPECT_EQ(d.controls[0].id, -1);
    EXPECT_EQ(d.controls[1].kind, WindowKind::Edit);
    EXPECT_TRUE(d.controls[1].style & kStyleInline);
    EXPECT_TRUE(d.controls[5].style & kStyleGroup);
    EXPECT_TRUE(d.controls[8].style & kStyleDefault);
    const DialogTemplate& lists = r.dialogs.at(200);
    EXPECT_EQ(lists.controls[0].rows, 4);
    EXPECT_EQ(lists.controls[1].width, 30);
    EXPECT_TRUE(lists.controls[3].style & kStyleDropDown);
    EXPECT_EQ(r.dialogs.at(300).controls[3].caption, "Second\npage text");

    const MenuResource& menu = r.menus.at(2);
    ASSERT_EQ(menu.items.size(), 2u);
    const MenuItem& file = menu.items[0];
    ASSERT_EQ(file.items.size(), 5u);
    EXPECT_EQ(file.items[0].text, "&New\tCtrl+N");
    EXPECT_EQ(file.items[2].kind, MenuItem::Separator);
    // The fourth entry is itself a popup, so its commands lie one level deeper.
    EXPECT_EQ(file.items[3].items.at(0).command, 57616);

    const auto& acc = r.accelerators.at(2).entries;
    ASSERT_EQ(acc.size(), 4u);
    EXPECT_EQ(acc[0].key, static_cast<unsigned>('N'));
    EXPECT_EQ(acc[0].modifiers, unsigned{kModCtrl});
    EXPECT_EQ(acc[2].key, VK_F1);
    EXPECT_EQ(acc[2].modifiers, unsigned{kModShift});
    EXPECT_EQ(acc[3].key, VK_INSERT);

    // A separator is stored among the button ids as 0, so the list keeps the order of the bar.
    EXPECT_EQ(r.toolBars.at(603).buttons, (std::vector<int>{101, 0, 104}));
    const auto& panes = r.statusBars.at(59393).panes;
    ASSERT_EQ(panes.size(), 2u);
    EXPECT_EQ(panes[0].width, 90);
    // The two trailing blanks are part of the quoted text; trimming it would change the string and
    // fail here.
    EXPECT_EQ(panes[1].sizeText, "2-Dimensional  ");
}

TEST(UiResources, ReportsTheFaultyLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"dialog 5 \"A\"\n  edit 7\n  knob 8\nend\n", "t.txt: line 3: unknown control kind 'knob'"},
        {"dialog 5 \"A\"\n  edit 7\n  edit 7\nend\n", "t.txt: line 3: control 7 defined twice"},
        {"dialog 5 \"A\"\n  edit 99999\nend\n", "t.txt: line 2: expected a number from -1 to 65535"},
        {"dialog 5 \"A\"\n  list 3 rows=0\nend\n", "t.txt: line 2: bad option 'rows=0'"},
        {"dialog 5 \"A\"\n  list 3 rows=1e9\nend\n", "t.txt: line 2: bad option 'rows=1e9'"},
        {"dialog 5 \"A\"\n  edit 3 page=1\nend\n", "t.txt: line 2: page 1 does not exist"},
        {"dialog 5 \"A\n", "t.txt: line 1: text without closing quote"},
        {"dialog 5 \"A\"\n  static 1 \"a\\q\"\nend\n", "t.txt: line 2: unknown escape \\q"},
        {"dialog 5 \"A\"\n  edit 3\n", "t.txt: line 2: block without end"},
        {"dialog -5 \"A\"\nend\n", "t.txt: line 1: expected a number from 0 to 65535"},
        {"menu 2\n  item 5 \"x\"\nend\n", "t.txt: line 2: menu items belong in a popup"},
        {"accelerators 2\n  Ctrl+Q+ 5\nend\n", "t.txt: line 2: unknown key 'Ctrl+Q+'"},
        {"accelerators 2\n  Hyper+Q 5\nend\n", "t.txt: line 2: unknown key 'Hyper+Q'"},
        {"toolbar 603 \"S\"\n  button x\nend\n", "t.txt: line 2: expected a number from 1 to 65535"},
        {"toolbar 603 \"S\"\n  control list 4\nend\n",
         "t.txt: line 2: a tool bar holds only static, edit, combo and spin controls"},
        {"toolbar 603 \"S\"\n  control edit 4\n  control spin 4\nend\n",
         "t.txt: line 3: control 4 defined twice"},
        {"toolbar 603 \"S\"\n  control 4\nend\n", "t.txt: line 2: unknown control kind '4'"},
        {"statusbar 1\n  pane 0 width=-4\nend\n", "t.txt: line 2: bad option 'width=-4'"},
        {"statusbar 1\n  pane 0 pixels=0\nend\n", "t.txt: line 2: bad option 'pixels=0'"},
        {"window 3\n", "t.txt: line 1: unknown block 'window'"},
    };
    for (const Case& c : cases) {
        // Fresh resources for each case, since many of them define dialog 5 and would otherwise
        // fail as defined twice instead of with the expected fault.
        UiResources r;
        std::string error;
        EXPECT_FALSE(ParseUiResources(c.text, "t.txt", r, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// A field is kept apart from the buttons and remembers in place how many button entries stand
// before it. The separator counts as one: after button 257 and a separator the list is {257, 0},
// so the three fields that follow all get place 2 and keep their order among themselves.
TEST(UiResources, ToolBarFieldsStandBetweenTheButtons) {
    UiResources r;
    std::string error;
    ASSERT_TRUE(
        ParseUiResources("toolbar 601 \"Grid\"\n"
                         "  button 257\n"
                         "  separator\n"
                         "  control static -1 \"&X:\"\n"
                         "  control edit 1078 width=9\n"
                         "  control combo 3017 dropdown\n"
                         "end\n",
                         "t.txt", r, error))
        << error;
    const ToolBarResource& bar = r.toolBars.at(601);
    EXPECT_EQ(bar.buttons, (std::vector<int>{257, 0}));
    ASSERT_EQ(bar.controls.size(), 3u);
    EXPECT_EQ(bar.controls[0].control.kind, WindowKind::Static);
    EXPECT_EQ(bar.controls[0].control.caption, "&X:");
    EXPECT_EQ(bar.controls[1].control.id, 1078);
    EXPECT_EQ(bar.controls[1].control.width, 9);
    EXPECT_EQ(bar.controls[2].control.style & kStyleDropDown, kStyleDropDown);
    for (const ToolBarControl& c : bar.controls) EXPECT_EQ(c.place, 2u);
}

// Both calls fill the same resources, which is how the second text can clash with the first. The
// refused definition must leave the earlier one untouched, so the caption stays "A".
TEST(UiResources, DialogDefinedTwiceAcrossFilesIsRefused) {
    UiResources r;
    std::string error;
    ASSERT_TRUE(ParseUiResources("dialog 5 \"A\"\nend\n", "a.txt", r, error));
    EXPECT_FALSE(ParseUiResources("dialog 5 \"B\"\nend\n", "b.txt", r, error));
    EXPECT_EQ(error, "b.txt: line 1: dialog 5 defined twice");
    EXPECT_EQ(r.dialogs.at(5).caption, "A");
}

// Right and bottom edges are exclusive, so rectangles that merely touch do not overlap: with
// a.right and b.left both 10, the test 10 < 10 fails.
bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(UiResources, LayoutPlacesRowsWithoutOverlapAndPagesInOneArea) {
    UiResources r = Fixture();
    for (const auto& [id, dialog] : r.dialogs) {
        // The layout works from a character width of 8 and a line height of 20.
        DialogLayout layout = LayoutDialog(dialog, 8, 20);
        // Rectangles and templates are matched by index below, so a differing count has to stop
        // the test here.
        ASSERT_EQ(layout.controls.size(), dialog.controls.size());
        for (size_t i = 0; i < layout.controls.size(); ++i) {
            const Rect& a = layout.controls[i];
            EXPECT_GT(a.Width(), 0);
            EXPECT_LE(a.right, layout.client.cx) << "dialog " << id << " control " << i;
            EXPECT_LE(a.bottom, layout.client.cy) << "dialog " << id << " control " << i;
            // Overlap is symmetric, so starting at i + 1 covers each pair once.
            for (size_t j = i + 1; j < layout.controls.size(); ++j) {
                const ControlTemplate& ci = dialog.controls[i];
                const ControlTemplate& cj = dialog.controls[j];
                // Only two controls on different pages may overlap. A control with a negative page
                // belongs to no page and must keep clear of everything.
                if (ci.page >= 0 && cj.page >= 0 && ci.page != cj.page) continue;  // pages share their area
                EXPECT_FALSE(Overlap(a, layout.controls[j]))
                    << "dialog " << id << " controls " << i << ", " << j;
            }
        }
    }
    // Inline controls share the row of the control before them.
    DialogLayout numbers = LayoutDialog(r.dialogs.at(100), 8, 20);
    EXPECT_EQ(numbers.controls[1].top, numbers.controls[0].top);
    // Greater than right - 1 means at or beyond right: the controls may touch but not overlap. The
    // same form is used for the vertical checks below.
    EXPECT_GT(numbers.controls[1].left, numbers.controls[0].right - 1);
    EXPECT_GT(numbers.controls[2].top, numbers.controls[0].top);
    // Both pages start right under the tab control; controls after the pages come below both.
    DialogLayout pages = LayoutDialog(r.dialogs.at(300), 8, 20);
    EXPECT_EQ(pages.controls[1].top, pages.controls[2].top);
    EXPECT_GT(pages.controls[1].top, pages.controls[0].bottom - 1);
    EXPECT_GT(pages.controls[4].top, pages.controls[3].bottom - 1);
    // A two-line text is two lines high.
    EXPECT_EQ(pages.controls[3].Height(), 40);
}

TEST(UiResources, LabelledRowsFormAColumnAndNoCaptionIsNarrowerThanItNeeds) {
    UiResources r;
    std::string error;
    ASSERT_TRUE(
        ParseUiResources("dialog 7 \"Form\"\n"
                         "  static -1 \"&X:\"\n  edit 1 inline\n"
                         "  static -1 \"Much longer label:\"\n  edit 2 inline\n"
                         "  static -1 \"Alone\"\n"
                         "  static -1 \"&Y:\"\n  edit 3 inline\n"
                         "  button 4 \"OK\"\nend\n",
                         "form.txt", r, error))
        << error;
    // The label's own width by characters, and a backend that measures the button wider.
    const DialogLayout layout = LayoutDialog(r.dialogs.at(7), 8, 20, [](const ControlTemplate& c) {
        // The callback gives a least width. Zero leaves the width reckoned from characters in
        // force, while 200 widens the button far beyond its two letters.
        return c.kind == WindowKind::Button ? 200 : 0;
    });
    // Indices follow the text: labels 0, 2 and 5, their fields 1, 3 and 6, the lone label 4 and
    // the button 7.
    EXPECT_EQ(layout.controls[1].left, layout.controls[3].left);  // the fields of consecutive rows align
    // "Much longer label:" has 18 characters of 8 each, so its field starts at least 144 to the
    // right of the label's left edge, and the field after the short "&X:" is pushed out with it.
    EXPECT_GT(layout.controls[3].left, layout.controls[2].left + 18 * 8 - 1);
    EXPECT_LT(layout.controls[6].left, layout.controls[3].left);  // a row after an unlabelled one starts anew
    EXPECT_EQ(layout.controls[7].Width(), 200);
    // The dialog has to grow with the measured button, or the button would be cut off at the right
    // edge.
    EXPECT_GE(layout.client.cx, layout.controls[7].right);
}

TEST(UiResources, AControlOverAnotherTakesItsPlaceAndLeavesTheRowAsItWas) {
    UiResources r;
    std::string error;
    ASSERT_TRUE(
        ParseUiResources("dialog 8 \"Grid\"\n"
                         "  static 1 \"\" width=10\n  static 2 \"\" inline width=10\n"
                         "  check 3 \"Own\" over hidden\n  static 4 \"\" inline width=10\n"
                         "  edit 5 width=10\n  edit 6 inline width=10\n  edit 7 inline width=10\n"
                         "end\n",
                         "grid.txt", r, error))
        << error;
    const DialogLayout layout = LayoutDialog(r.dialogs.at(8), 8, 20);
    // The check box marked over gets the rectangle of static 2, the control just before it, and
    // uses up no space in the row. Static 4 therefore still follows as the third column.
    EXPECT_EQ(layout.controls[2], layout.controls[1]);
    for (int column = 0; column < 3; ++column) {
        // Index 1 is skipped because the check box at index 2 has the same place. Columns 0, 1 and
        // 2 thus read labels 0, 2 and 3 against fields 4, 5 and 6.
        const Rect& label = layout.controls[column == 0 ? 0 : column + 1];
        const Rect& field = layout.controls[4 + column];
        EXPECT_EQ(label.left, field.left) << "column " << column;
        EXPECT_EQ(label.right, field.right) << "column " << column;
        EXPECT_LT(label.top, field.top) << "column " << column;
    }
}

TEST(UiResources, CompiledTextsCarryButtonPicturesCursorsAndTheProgramIcon) {
    // The name of a text decides its treatment: a .txt is parsed, while an .svg under icons is
    // stored as an image under its file name without folder and extension.
    const UiResourceText texts[] = {
        {"bars.txt", "toolbar 1 \"Bar\"\n  button 5 zoom_in\n  separator\n  button 6\nend\n"},
        {"pictures.txt", "icon Program\ncursor 2002 zoom_in\n"},
        {"icons/zoom_in.svg", "<svg/>"},
        {"icons/program.svg", "<svg>p</svg>"},
    };
    std::string error;
    ASSERT_TRUE(SetUiResourceTexts(texts, 4, error)) << error;
    const ToolBarResource& bar = ActiveUiResources().toolBars.at(1);
    EXPECT_EQ(bar.buttons, (std::vector<int>{5, 0, 6}));
    // The icons run parallel to the buttons, so the separator and the button without a picture
    // each hold an empty string.
    EXPECT_EQ(bar.icons, (std::vector<std::string>{"zoom_in", "", ""}));
    // Names are found in any case; an unknown name or id finds nothing.
    ASSERT_NE(FindImage("ZOOM_IN"), nullptr);
    EXPECT_EQ(*FindImage("ZOOM_IN"), "<svg/>");
    EXPECT_EQ(FindImage("zoom_out"), nullptr);
    ASSERT_NE(FindProgramIcon(), nullptr);
    EXPECT_EQ(*FindProgramIcon(), "<svg>p</svg>");
    // Comparing pointers shows that the cursor leads to the stored image itself, not to a second
    // copy of it.
    EXPECT_EQ(FindCursorImage(2002), FindImage("zoom_in"));
    EXPECT_EQ(FindCursorImage(2001), nullptr);

    // A cursor needs a picture name after its id, so this single line is refused.
    const UiResourceText broken[] = {{"pictures.txt", "cursor 7\n"}};
    EXPECT_FALSE(SetUiResourceTexts(broken, 1, error));
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    SetUiResources({});
}

// A program's own resources lie over the shared sets it extends: the entry of an id from a later set
// replaces the earlier one whole, while an id twice within one set stays a fault.
TEST(UiResources, ProgramEntriesReplaceTheSharedSetsEntriesById) {
    // The folder part of a name tells the set, giving shared/framework, shared/define and, without
    // a folder, the program itself. Their order here matters, because later sets win. Cursor 2002
    // is first zoom and ends as own_zoom, while 2001 is named once and stays select.
    const UiResourceText texts[] = {
        {"shared/framework/dialogs.txt", "dialog 5 \"Zoom\"\n  edit 7\nend\ndialog 6 \"Grid\"\nend\n"},
        {"shared/framework/menus.txt", "menu 3132\n  popup \"P\"\n    item 9 \"&Shared\"\n  end\nend\n"},
        {"shared/framework/pictures.txt", "icon shared\ncursor 2001 select\ncursor 2002 zoom\n"},
        {"shared/define/dialogs.txt", "dialog 6 \"Grid of DEFINE\"\nend\ndialog 8 \"Page\"\nend\n"},
        {"dialogs.txt", "dialog 5 \"Program Zoom\"\nend\ndialog 9 \"Own\"\nend\n"},
        {"bars.txt", "toolbar 603 \"Standard\"\n  button 9\nend\n"},
        {"pictures.txt", "cursor 2002 own_zoom\n"},
        {"icons/shared.svg", "<svg/>"},
    };
    std::string error;
    ASSERT_TRUE(SetUiResourceTexts(texts, 8, error)) << error;
    const UiResources& r = ActiveUiResources();
    struct Expect {
        int id;
        const char* caption;
        // The control count tells replacing from merging: the shared dialog 5 has one edit, the
        // program's has none, and the result must have none.
        size_t controls;
    };
    const Expect dialogs[] = {
        {5, "Program Zoom", 0},    // the program's own replaces the shared template whole
        {6, "Grid of DEFINE", 0},  // a later set replaces an earlier one
        {8, "Page", 0},
        {9, "Own", 0},
    };
    // Four distinct ids remain from the six definitions, as 5 and 6 are each defined twice.
    EXPECT_EQ(r.dialogs.size(), std::size(dialogs));
    for (const Expect& e : dialogs) {
        ASSERT_EQ(r.dialogs.count(e.id), 1u) << e.id;
        EXPECT_EQ(r.dialogs.at(e.id).caption, e.caption) << e.id;
        EXPECT_EQ(r.dialogs.at(e.id).controls.size(), e.controls) << e.id;
    }
    EXPECT_EQ(r.menus.count(3132), 1u);
    EXPECT_EQ(r.toolBars.count(603), 1u);
    EXPECT_EQ(r.cursors.at(2001).image, "select");
    EXPECT_EQ(r.cursors.at(2002).image, "own_zoom");
    EXPECT_EQ(r.programIcon, "shared");  // the program names none of its own
    EXPECT_EQ(r.images.count("shared"), 1u);
    SetUiResources({});
}

// Texts with the same folder part form one set, even when the ids clash across two of its files.
// The same id in a set and in the program is accepted. The last case puts a program text between
// two texts of set s, which is refused with no line number because the fault lies in the order of
// the texts, not in one of them.
TEST(UiResources, AnIdTwiceInOneSetIsRefusedWhicheverFilesHoldIt) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> texts;
        const char* error;  // null: accepted
    };
    const Case cases[] = {
        {"dialog in two files of a set",
         {{"s/dialogs.txt", "dialog 5 \"A\"\nend\n"}, {"s/bars.txt", "dialog 5 \"B\"\nend\n"}},
         "s/bars.txt: line 1: dialog 5 defined twice"},
        {"menu", {{"menus.txt", "menu 2\nend\nmenu 2\nend\n"}}, "menus.txt: line 3: menu 2 defined twice"},
        {"accelerators",
         {{"menus.txt", "accelerators 2\nend\naccelerators 2\nend\n"}},
         "menus.txt: line 3: accelerators 2 defined twice"},
        {"tool bar",
         {{"bars.txt", "toolbar 7 \"T\"\nend\ntoolbar 7 \"U\"\nend\n"}},
         "bars.txt: line 3: toolbar 7 defined twice"},
        {"status bar",
         {{"bars.txt", "statusbar 1\nend\nstatusbar 1\nend\n"}},
         "bars.txt: line 3: statusbar 1 defined twice"},
        {"cursor",
         {{"pictures.txt", "cursor 3 a\ncursor 3 b\n"}},
         "pictures.txt: line 2: cursor 3 defined twice"},
        {"the same ids in a set and the program",
         {{"s/menus.txt", "menu 2\nend\n"}, {"menus.txt", "menu 2\nend\n"}},
         nullptr},
        {"a set's texts apart",
         {{"s/dialogs.txt", "dialog 5 \"A\"\nend\n"}, {"dialogs.txt", ""}, {"s/menus.txt", "menu 2\nend\n"}},
         "s/menus.txt: the texts of one set must follow one another"},
    };
    for (const Case& c : cases) {
        std::vector<UiResourceText> texts;
        for (const auto& [name, text] : c.texts) texts.push_back({name, text});
        std::string error;
        // One comparison serves both outcomes: a null error means the call must succeed, and any
        // other case must fail.
        EXPECT_EQ(SetUiResourceTexts(texts.data(), static_cast<int>(texts.size()), error), c.error == nullptr)
            << c.what;
        // An accepted case has no message to compare, and comparing a string with a null pointer
        // would be invalid.
        if (c.error) {
            EXPECT_EQ(error, c.error) << c.what;
        }
    }
    SetUiResources({});
}

// A resources folder names the sets it extends in its extends.txt; they lie beside it.
TEST(UiResources, AFolderReadsTheSetsItExtendsFirst) {
    std::string error;
    ASSERT_TRUE(LoadUiResourcesFromFolder(VH_FIXTURES "/ui_sets/program", error)) << error;
    const UiResources& r = ActiveUiResources();
    ASSERT_EQ(r.dialogs.size(), 3u);
    EXPECT_EQ(r.dialogs.at(10).caption, "Zoom");
    EXPECT_EQ(r.dialogs.at(11).caption, "Program Grid");
    EXPECT_EQ(r.dialogs.at(12).caption, "Page");
    EXPECT_EQ(r.programIcon, "program");

    // An entry must name a set, not a path that climbs out of the folder, so "../program" is
    // refused although a folder of that name was loaded above.
    EXPECT_FALSE(LoadUiResourcesFromFolder(VH_FIXTURES "/ui_sets/outside", error));
    EXPECT_EQ(error, "extends.txt: line 2: not a resource set: ../program");
    SetUiResources({});
}

}  // namespace
}  // namespace vh
