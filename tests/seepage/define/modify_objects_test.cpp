// Modify Objects in Wendal DEFINE: every kind of object picked with a click or a rectangle, dragged,
// scaled by a grab handle and deleted, through the view's mouse messages.
#include "definecore/modify/axes_selection.h"
#include "definecore/modify/drawing_object_delete.h"
#include "definecore/modify/move_scale.h"
#include "definecore/modify/selection_bounds.h"
#include "definecore/sketchtext/text_drawing.h"
#include "framework/page/text_label_bounds.h"
#include "tests/seepage/define/modify_objects_test_support.h"

namespace {

struct KindCase {
    const char* name;
    int kind;
    int index;
    float x;  // a point on the object
    float y;
};

// The text's point is its box's middle, measured when the test runs.
std::vector<KindCase> PickCases() {
    float box[4];
    GetTextLabelRect(1, kLabelWorldRect, box, nullptr);
    return {
        {"node", kKindNode, 0, 0.0f, 0.0f},
        {"element", kKindElement, 0, 2.1f, 1.9f},
        {"line", kKindSketchLine, 0, 2.8f, 7.3f},
        {"circle", kKindSketchCircle, 0, 7.3f, 7.2f},
        {"arc", kKindSketchArc, 0, 10.6f, 7.1f},
        {"text", kKindTextLabel, 0, (box[0] + box[2]) / 2, (box[1] + box[3]) / 2},
        {"flux section", kKindFluxSection, 0, 7.1f, 9.4f},
        {"water table", kKindWaterTable, 0, 3.0f, 5.6f},
        {"picture", kKindPicture, static_cast<int>(g_pictures.size()) - 1, 15.7f, 2.2f},
        {"axes", kKindAxes, 0, 20.0f, 3.0f},
        {"pole", kKindPole, 0, 15.7f, 6.5f},
    };
}

constexpr int kEveryKind[] = {kKindNode,      kKindElement,   kKindSketchLine,  kKindSketchCircle,
                              kKindSketchArc, kKindTextLabel, kKindFluxSection, kKindWaterTable,
                              kKindPicture,   kKindAxes,      kKindPole};

// The kinds of which anything is selected.
int SelectedKinds() {
    int kinds = 0;
    auto any = [](const auto& slots) {
        return std::any_of(slots.begin(), slots.end(),
                           [](const auto& r) { return r.number != 0 && r.selected; });
    };
    if (any(g_nodes.Slots())) kinds |= kKindNode;
    if (any(g_elements.Slots())) kinds |= kKindElement;
    if (any(g_sketchLines.Slots())) kinds |= kKindSketchLine;
    if (any(g_sketchCircles.Slots())) kinds |= kKindSketchCircle;
    if (any(g_sketchArcs.Slots())) kinds |= kKindSketchArc;
    if (any(g_textLabels.Slots())) kinds |= kKindTextLabel;
    if (any(g_fluxSections.Slots())) kinds |= kKindFluxSection;
    if (any(g_waterTableLines.Slots())) kinds |= kKindWaterTable;
    for (const PictureObject& p : g_pictures)
        if (p.selection == 1) kinds |= kKindPicture;
    if (g_modifySelection.axesSelected) kinds |= kKindAxes;
    if (g_modifySelection.poleSelected) kinds |= kKindPole;
    return kinds;
}

class ModifyObjects : public ModifyObjectsTest {
  protected:
    void SetUp() override {
        ModifyObjectsTest::SetUp();
        AddDrawingObjects();
        StartModify();
    }
};

TEST_F(ModifyObjects, AClickSelectsTheObjectUnderItAndOnlyThat) {
    for (const KindCase& c : PickCases()) {
        Click(c.x, c.y);
        EXPECT_EQ(SelectedKinds(), c.kind) << c.name;
        EXPECT_TRUE(IsObjectSelected(c.kind, c.index)) << c.name;
        EXPECT_EQ(g_modifySelection.selectionExists, 1) << c.name;
    }
    Click(30, 30);
    EXPECT_EQ(SelectedKinds(), 0) << "a click on nothing deselects";
    EXPECT_EQ(g_modifySelection.selectionExists, 0);
}

TEST_F(ModifyObjects, CtrlAddsToTheSelectionAndAPressOnASelectedObjectKeepsIt) {
    int expected = 0;
    for (const KindCase& c : PickCases()) {
        Click(c.x, c.y, MK_CONTROL);
        expected |= c.kind;
        EXPECT_EQ(SelectedKinds(), expected) << c.name;
    }
    const KindCase line = PickCases()[2];
    Click(line.x, line.y);
    EXPECT_EQ(SelectedKinds(), expected) << "pressing on a selected object keeps the whole selection";
}

}  // namespace
