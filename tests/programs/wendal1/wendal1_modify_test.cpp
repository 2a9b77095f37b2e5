// Modify Objects in Wendal DEFINE, played with the mouse and keys: a node dragged and an element deleted
// are undone by Ctrl+Z, Undo is offered once per change, and the saved data file is then the one opened.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "definecore/meshedit/modify_objects_dialog.h"
#include "definecore/meshedit/undo_snapshot.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/mode_state.h"
#include "platform/ui/dialog.h"
#include "tests/programs/wendal1/wendal1_session.h"
#include "testsupport/whole_file.h"

namespace {

using vh::test::ReadWholeFile;

// The file without its last-saved date and time (the sixth and seventh lines), which every save renews.
std::string WithoutSaveStamps(std::string text) {
    std::size_t at = 0;
    for (int line = 0; line < 5 && at != std::string::npos; ++line) at = text.find('\n', at) + 1;
    const std::size_t end = text.find('\n', text.find('\n', at) + 1);
    if (at != std::string::npos && end != std::string::npos) text.erase(at, end + 1 - at);
    return text;
}

class Wendal1Modify : public Wendal1Session {
  protected:
    bool UndoOffered() const {
        vh::Control* undo = g_modelessDialog ? vh::GetDlgItem(g_modelessDialog, kModifyUndoButton) : nullptr;
        return undo && undo->IsEnabled();
    }
    void StepTo(int count) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(Step()) << Log();
    }
    std::string Log() const { return log_.str(); }
};

TEST_F(Wendal1Modify, ADraggedNodeAndADeletedElementAreUndoneAndTheFileIsTheOneOpened) {
    const std::string data = folder_ + "/dam.wnd";
    std::filesystem::copy_file(VH_FIXTURES "/../../examples/seepage/dam.wnd", data);
    const std::string opened = ReadWholeFile(data);
    Start(
        "command 210\n"
        // node 13 at (1, 1) dragged to (1.5, 1.25): the first five moves after a press never move anything
        "mouse press 1 1\n"
        "mouse move 1.1 1.05\n"
        "mouse move 1.2 1.1\n"
        "mouse move 1.3 1.15\n"
        "mouse move 1.4 1.2\n"
        "mouse move 1.45 1.2\n"
        "mouse move 1.5 1.25\n"
        "mouse release 1.5 1.25\n"
        "key z ctrl\n"
        "key z ctrl\n"
        // element 1 (nodes 1, 2, 12, 13) picked inside and deleted with the Delete key
        "mouse press 0.5 0.4\n"
        "mouse release 0.5 0.4\n"
        "key delete\n"
        "key z ctrl\n"
        "command 104\n"
        "click 2\n",
        data);
    StepTo(1);
    ASSERT_NE(g_modelessDialog, nullptr);
    EXPECT_EQ(g_undoState, kUndoEmpty);
    EXPECT_FALSE(UndoOffered());

    StepTo(8);
    const NodeRecord* node = g_nodes.Find(13);
    ASSERT_NE(node, nullptr);
    EXPECT_NEAR(node->x, 1.5, 0.02) << Log();
    EXPECT_NEAR(node->y, 1.25, 0.02);
    EXPECT_TRUE(UndoOffered());

    StepTo(1);
    EXPECT_FLOAT_EQ(g_nodes.Find(13)->x, 1);
    EXPECT_FLOAT_EQ(g_nodes.Find(13)->y, 1);
    EXPECT_FALSE(UndoOffered());
    StepTo(1);  // a second Ctrl+Z has nothing to undo
    EXPECT_FLOAT_EQ(g_nodes.Find(13)->x, 1);

    const int elements = g_elements.Count();
    const std::size_t edges = g_edges.size();
    StepTo(3);
    EXPECT_FALSE(g_elements.InUse(1)) << Log();
    EXPECT_FALSE(g_nodes.InUse(1));  // used by that element only
    EXPECT_LT(g_edges.size(), edges);
    StepTo(1);
    EXPECT_TRUE(g_elements.InUse(1));
    EXPECT_TRUE(g_nodes.InUse(1));
    EXPECT_EQ(g_elements.Count(), elements);
    EXPECT_EQ(g_edges.size(), edges);

    StepTo(1);
    EXPECT_TRUE(WithoutSaveStamps(ReadWholeFile(data)) == WithoutSaveStamps(opened));
    EXPECT_NE(ReadWholeFile(data), opened);  // it was saved

    Step();  // Done closes the dialog and ends the mode
    EXPECT_EQ(g_modelessDialog, nullptr);
    EXPECT_EQ(g_currentMode, 0);
    EXPECT_EQ(g_undoState, kUndoUnavailable);
}

// The dialog's Move takes only numbers; hiding a kind of object deselects the objects of that kind.
TEST_F(Wendal1Modify, AnInvalidOffsetMovesNothingAndHiddenNodesAreDeselected) {
    const std::string data = folder_ + "/dam.wnd";
    std::filesystem::copy_file(VH_FIXTURES "/../../examples/seepage/dam.wnd", data);
    Start(
        "command 210\n"
        "mouse press 1 1\n"
        "mouse release 1 1\n"
        "set 254 1,5\n"
        "click 1081\n"
        "set 254 0.25\n"
        "set 255 -1e-1\n"
        "click 1081\n"
        "command 269\n",
        data);
    StepTo(3);
    ASSERT_EQ(g_nodes.Find(13)->selected, 1);
    StepTo(2);
    EXPECT_NE(Log().find("Data value must be a valid floating point number."), std::string::npos) << Log();
    EXPECT_FLOAT_EQ(g_nodes.Find(13)->x, 1);
    EXPECT_EQ(g_undoState, kUndoEmpty);

    StepTo(3);
    EXPECT_FLOAT_EQ(g_nodes.Find(13)->x, 1.25f);
    EXPECT_FLOAT_EQ(g_nodes.Find(13)->y, 0.9f);
    EXPECT_TRUE(UndoOffered());

    StepTo(1);
    EXPECT_EQ(g_nodes.Find(13)->selected, 0);
}

}  // namespace
