// Modify Objects in a program with no kinds of its own beside the shared drawing objects, as a CONTOUR
// program is: its sketch objects are selected, measured, moved and deleted as the view flags allow, and
// the codes of kinds it lacks select nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/app/view_flag_table.h"
#include "framework/modify/drawing_object_delete.h"
#include "framework/modify/move_scale.h"
#include "framework/modify/object_kinds.h"
#include "framework/modify/selection_kinds.h"
#include "framework/modify/selection_set.h"
#include "framework/modify/selection_state.h"
#include "framework/page/page_state.h"
#include "framework/sketch/sketch_objects.h"

using namespace vh::framework;

namespace {

// Sets up a program with three view flags, no object kinds of its own and one sketch line, all
// through global state that TearDown puts back.
class SharedModifyObjects : public ::testing::Test {
  protected:
    static constexpr int kAxesFlag = 1;
    static constexpr int kPicturesFlag = 2;
    static constexpr int kSketchFlag = 3;

    void SetUp() override {
        ResetPageState();
        UpdatePageMapping();
        // The table works on the array itself: a test hides the sketch objects by writing to
        // flags. TearDown therefore installs an empty table before the array goes away.
        SetViewFlagTable(ViewFlagTable(flags, 3, {kAxesFlag, kPicturesFlag, kSketchFlag}));
        SetModifyObjectKinds({});
        ResetModifySelection();
        g_sketchLines.Clear();
        // The line runs from 1, 2 to 5, 2; the boxes and moved positions in the tests derive from
        // these numbers.
        g_sketchLines.Append(SketchLine{0, 1, 2, 5, 2});
    }
    void TearDown() override {
        g_sketchLines.Clear();
        ResetModifySelection();
        SetViewFlagTable(ViewFlagTable());
    }

    // Indexed by the flag constants, which start at 1, so element 0 is a filler.
    std::int32_t flags[4] = {0, 1, 1, 1};
};

TEST_F(SharedModifyObjects, ASketchLineIsSelectedMeasuredMovedAndDeleted) {
    ASSERT_EQ(SetObjectSelected(kKindSketchLine, 0, true), 1);
    EXPECT_EQ(SetObjectSelected(kKindSketchLine, 0, true), 0) << "already selected";
    EXPECT_TRUE(IsObjectSelected(kKindSketchLine, 0));
    ASSERT_EQ(g_modifySelection.selectionExists, 1);
    // The box lists the low corner, then the high one. It has no height because the line is
    // horizontal.
    const float* box = g_modifySelection.worldBox;
    EXPECT_EQ((std::vector<float>{box[0], box[1], box[2], box[3]}), (std::vector<float>{1, 2, 5, 2}));

    MoveSelectedObjects(1, -1);
    // Selection counts objects from 0, but slots count from 1, so this is the same line. Moving by
    // 1, -1 turns 1, 2 into 2, 1.
    const SketchLine& line = g_sketchLines.Slot(1);
    EXPECT_EQ((std::vector<float>{line.x1, line.y1, line.x2, line.y2}), (std::vector<float>{2, 1, 6, 1}));

    EXPECT_TRUE(DeleteSelectedDrawingObjects());
    EXPECT_EQ(g_sketchLines.Count(), 0);
}

TEST_F(SharedModifyObjects, KindsTheProgramDoesNotHaveSelectNothing) {
    for (int kind : {kKindNode, kKindElement, kKindFluxSection, kKindWaterTable, kKindPole}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(KindShown(kind));
        EXPECT_EQ(SetObjectSelected(kind, 0, false), 0);
        EXPECT_FALSE(IsObjectSelected(kind, 0));
    }
    // Checked before SelectAllObjects, which does select the sketch line and would hide a
    // selection made by the refused kinds.
    EXPECT_EQ(g_modifySelection.selectionExists, 0);
    SelectAllObjects(false);
    EXPECT_TRUE(IsObjectSelected(kKindSketchLine, 0));
    EXPECT_EQ(g_modifySelection.worldBox[2], 5);
}

TEST_F(SharedModifyObjects, SketchObjectsTheViewHidesAreNotSelectedButAreDeselected) {
    flags[kSketchFlag] = 0;
    EXPECT_FALSE(KindShown(kKindSketchLine));
    SelectAllObjects(false);
    EXPECT_EQ(g_modifySelection.selectionExists, 0);
    EXPECT_FALSE(IsObjectSelected(kKindSketchLine, 0));

    // The line has to be visible to get selected; hiding it afterwards shows that deselecting
    // ignores the view flag.
    flags[kSketchFlag] = 1;
    SelectAllObjects(false);
    flags[kSketchFlag] = 0;
    DeselectAllObjects(false);
    EXPECT_FALSE(IsObjectSelected(kKindSketchLine, 0));
}

}  // namespace
