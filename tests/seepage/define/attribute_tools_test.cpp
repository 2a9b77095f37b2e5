// Element properties, flux sections and the initial water table set with Wendal DEFINE's tools and
// KeyIn dialogs on a mesh opened from a file.
#include "definecore/attributes/polyline_tables.h"
#include "definecore/meshtables/mesh_tables.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/define/view/seepage_view_flags.h"
#include "tests/seepage/define/attribute_tool_test_support.h"

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

constexpr int kThicknessBox = 1045;
constexpr int kThicknessField = 1049;

// Lays each segment out as x1, y1, x2, y2, so an inner vertex appears twice: the vertices (1,1),
// (5,1), (9,2) give 1, 1, 5, 1, 5, 1, 9, 2.
std::vector<float> Flat(const std::vector<LineSegment>& segments) {
    std::vector<float> values;
    for (const LineSegment& s : segments) values.insert(values.end(), {s.x1, s.y1, s.x2, s.y2});
    return values;
}

class AttributeToolsTest : public AttributeToolTest {};

TEST_F(AttributeToolsTest, AThicknessThatIsNoNumberOrNotAboveZeroIsRefused) {
    RouteFrameCommand(176);
    ASSERT_EQ(g_currentMode, 4);
    vh::Window* dialog = g_modelessDialog;
    ASSERT_NE(dialog, nullptr);
    vh::CheckDlgButton(dialog, kThicknessBox, 1);
    // One text that is no number, the limit itself and a value below it. Each press must leave
    // element 1 at 1.0 and raise exactly one message, which is why the list is cleared on every
    // pass.
    for (const char* typed : {"thick", "0", "-2"}) {
        messages.clear();
        vh::SetDlgItemText(dialog, kThicknessField, typed);
        ClickAt(2, 2);
        EXPECT_EQ(g_elements.Slot(1).thickness, 1.0f) << typed;
        ASSERT_EQ(messages.size(), 1u) << typed;
        EXPECT_EQ(messages[0], "Data value must be a valid floating point number > 0.");
    }
    // The refusals leave the tool and its dialog open, so the same dialog takes the valid value,
    // and only the element under the click changes.
    messages.clear();
    vh::SetDlgItemText(dialog, kThicknessField, "2.5");
    ClickAt(2, 2);
    EXPECT_EQ(g_elements.Slot(1).thickness, 2.5f);
    EXPECT_EQ(g_elements.Slot(2).thickness, 1.0f);
    EXPECT_TRUE(messages.empty());
    RouteFrameCommand(176);
    EXPECT_EQ(g_modelessDialog, nullptr);
}

TEST_F(AttributeToolsTest, ElementPropertiesNeedAMaterial) {
    // Emptied before the command is sent, because the refusal comes at the start: neither the mode
    // nor the dialog may appear.
    SeepageMaterials().Clear();
    RouteFrameCommand(176);
    EXPECT_EQ(messages, (std::vector<std::string>{"No materials defined."}));
    EXPECT_EQ(g_currentMode, 0);
    EXPECT_EQ(g_modelessDialog, nullptr);
}

// The first infinite element brings the pole and Reset Pole; with Reset Pole a press moves the pole and
// makes no element infinite.
TEST_F(AttributeToolsTest, InfiniteElementsBringThePoleWhichResetPoleMoves) {
    RouteFrameCommand(178);
    ASSERT_EQ(g_currentMode, 7);
    vh::Window* dialog = g_modelessDialog;
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(vh::IsWindowEnabled(vh::GetDlgItem(dialog, 604))) << "no pole yet";
    vh::Control* x = vh::GetDlgItem(dialog, 602);
    // The row stays selected for the rest of the test. Without Reset Pole the later press at
    // (2,2), inside element 1, would therefore have a direction to apply.
    x->SetCurSel(1);
    vh::NotifyParent(*x, CBN_SELCHANGE);
    ClickAt(6, 2);
    EXPECT_EQ(g_elements.Slot(2).xInfinity, 1);
    EXPECT_EQ(g_elements.Slot(2).nodes[0], 7) << "the right side became side 4";
    EXPECT_EQ(g_infiniteElementCount, 1);
    ASSERT_TRUE(vh::IsWindowEnabled(vh::GetDlgItem(dialog, 604)));

    vh::Control* reset = vh::GetDlgItem(dialog, 604);
    vh::CheckDlgButton(dialog, 604, 1);
    vh::NotifyParent(*reset, BN_CLICKED);
    EXPECT_FALSE(vh::IsWindowEnabled(x));
    ClickAt(2, 2);
    // The tolerance is there because a click passes through whole device pixels, so the pole lands
    // near (2,2) rather than exactly on it.
    EXPECT_NEAR(g_pole.x, 2.0f, 0.05f);
    EXPECT_NEAR(g_pole.y, 2.0f, 0.05f);
    EXPECT_EQ(g_elements.Slot(1).xInfinity, 0) << "the press only moved the pole";
    RouteFrameCommand(178);
}

// With a 1 m grid to snap to, the clicks land on whole metres.
TEST_F(AttributeToolsTest, ADrawnSectionTakesItsNumberAndGoesOnFromItsLastPoint) {
    vh::framework::g_gridSpacing[0] = vh::framework::g_gridSpacing[1] = 1;
    vh::framework::g_gridSnap = 1;
    // The script has to be in place before the command, since the modal dialog runs inside it: 470
    // takes the section number and button 1 accepts it.
    Script("set 470 3\nclick 1\n");
    RouteFrameCommand(177);
    ASSERT_EQ(g_currentMode, 104) << log_.str();
    ClickAt(1.1f, 0.9f);
    ClickAt(5, 1);
    ClickAt(9, 2.2f);
    // The count reaches up to the highest number, so section 3 alone gives 3 although slots 1 and
    // 2 are empty.
    ASSERT_EQ(g_fluxSections.Count(), 3);
    EXPECT_FALSE(g_fluxSections.InUse(1));
    EXPECT_EQ(Flat(g_fluxSections.Slot(3).segments), (std::vector<float>{1, 1, 5, 1, 5, 1, 9, 2}));
    EXPECT_EQ(g_viewFlags[kViewFluxSections], 1);
    RouteFrameCommand(177);
    EXPECT_EQ(g_currentMode, 0);

    // Choosing number 3 again continues that section: a single click adds the segment from its
    // last point (9,2) to (9,5).
    Script("set 470 3\nclick 1\n");
    RouteFrameCommand(177);
    ClickAt(9, 5);
    EXPECT_EQ(Flat(g_fluxSections.Slot(3).segments),
              (std::vector<float>{1, 1, 5, 1, 5, 1, 9, 2, 9, 2, 9, 5}));
    RouteFrameCommand(177);

    // Button 1 is refused with the message and the dialog stays, so the script needs button 2 to
    // cancel it.
    Script("set 470 10000001\nclick 1\nclick 2\n");
    RouteFrameCommand(177);
    EXPECT_EQ(g_currentMode, 0) << "cancelled after the refusal";
    EXPECT_EQ(messages, (std::vector<std::string>{"Not enough memory available."}));
    EXPECT_EQ(g_fluxSections.Count(), 3);
}

TEST_F(AttributeToolsTest, KeyedInVerticesAreSortedRenumberedAndStoredAsSegments) {
    // Each row sets the vertex number, x and y. Button 241 stores (0,0) as 1 and (4,0) as 2;
    // button 244 then puts (2,1) in at number 2 and the old vertex 2 moves behind it. Three
    // vertices make two segments.
    Script(
        "set 470 2\nclick 1\n"
        "set 273 1\nset 500 0\nset 501 0\nclick 241\n"
        "set 273 2\nset 500 4\nset 501 0\nclick 241\n"
        "set 273 2\nset 500 2\nset 501 1\nclick 244\n"
        "click 1\nclick 2\n");
    RouteFrameCommand(162);
    ASSERT_TRUE(g_fluxSections.InUse(2));
    EXPECT_EQ(Flat(g_fluxSections.Slot(2).segments), (std::vector<float>{0, 0, 2, 1, 2, 1, 4, 0}));
    EXPECT_EQ(g_modified, 1);

    // Button 243 empties the list. Section 2 was the only one in use, so deleting it takes the
    // count from 2 straight to 0.
    Script("set 470 2\nclick 1\nclick 243\nclick 1\nclick 2\n");
    RouteFrameCommand(162);
    EXPECT_EQ(g_fluxSections.Count(), 0) << "an empty list deletes the section";

    Script("set 470 10000001\nclick 1\nclick 2\n");
    RouteFrameCommand(162);
    EXPECT_EQ(messages, (std::vector<std::string>{"Not enough memory available."}));
    EXPECT_EQ(g_fluxSections.Count(), 0);
}

TEST_F(AttributeToolsTest, ADrawnWaterTableTakesItsHeadAndGoesOnFromItsLastPoint) {
    vh::framework::g_gridSpacing[0] = vh::framework::g_gridSpacing[1] = 1;
    vh::framework::g_gridSnap = 1;
    // There is no number to choose here, only the head in 1057; the line is found in slot 1 after
    // both runs.
    Script("set 1057 2\nclick 1\n");
    RouteFrameCommand(40003);
    ASSERT_EQ(g_currentMode, 109) << log_.str();
    ClickAt(0.1f, 3.1f);
    ClickAt(6, 3);
    ASSERT_TRUE(g_waterTableLines.InUse(1));
    EXPECT_EQ(g_waterTableLines.Slot(1).maxNegativePressureHead, 2.0f);
    EXPECT_EQ(Flat(g_waterTableLines.Slot(1).segments), (std::vector<float>{0, 3, 6, 3}));
    EXPECT_EQ(g_viewFlags[kViewWaterTable], 1);
    RouteFrameCommand(40003);
    EXPECT_EQ(g_currentMode, 0);

    Script("set 1057 2\nclick 1\n");
    RouteFrameCommand(40003);
    ClickAt(12, 2);
    EXPECT_EQ(Flat(g_waterTableLines.Slot(1).segments), (std::vector<float>{0, 3, 6, 3, 6, 3, 12, 2}));
    RouteFrameCommand(40003);
}

TEST_F(AttributeToolsTest, PreferencesHideAndShowTheWaterTable) {
    // Hidden first and then shown: whatever the flag starts as, at least one pass has to change
    // it.
    for (int shown : {0, 1}) {
        Script("check 1050 " + std::to_string(shown) + "\nclick 1\n");
        RouteFrameCommand(141);
        EXPECT_EQ(g_viewFlags[kViewWaterTable], shown) << log_.str();
    }
}

TEST_F(AttributeToolsTest, TheKeyedInWaterTableKeepsItsHeadAndItsPoints) {
    Script(
        "set 1057 2.50000\n"
        "set 273 1\nset 500 0\nset 501 3\nclick 241\n"
        "set 273 2\nset 500 12\nset 501 2\nclick 241\n"
        "click 1\n");
    RouteFrameCommand(40004);
    ASSERT_TRUE(g_waterTableLines.InUse(1));
    EXPECT_EQ(g_waterTableLines.Slot(1).maxNegativePressureHead, 2.5f);
    EXPECT_EQ(Flat(g_waterTableLines.Slot(1).segments), (std::vector<float>{0, 3, 12, 2}));
    EXPECT_EQ(g_viewFlags[kViewWaterTable], 1);

    // Zero would be accepted here, unlike for a thickness. Button 2 cancels after the refusal, and
    // the head of 2.5 stored before must survive.
    Script("set 1057 -1\nclick 1\nclick 2\n");
    RouteFrameCommand(40004);
    EXPECT_EQ(messages, (std::vector<std::string>{"Data value must be a valid floating point number >= 0."}));
    EXPECT_EQ(g_waterTableLines.Slot(1).maxNegativePressureHead, 2.5f);
}

}  // namespace
