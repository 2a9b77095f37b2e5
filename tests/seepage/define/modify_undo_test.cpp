// Undo in Modify Objects: after any move, scale or delete of the dam example's objects, Undo brings back
// a problem whose data and drawing files are byte for byte those saved before the change. The undo copy
// owns what it holds, so deleting texts, label objects, sections and pictures and undoing it leaves
// nothing dangling and nothing leaked (the sanitizer build checks both).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "definecore/app/define_app.h"
#include "definecore/meshattributes/infinite_elements.h"
#include "definecore/meshedit/mesh_modify_hooks.h"
#include "definecore/meshedit/object_delete.h"
#include "definecore/meshedit/undo_snapshot.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/opensave/problem_files.h"
#include "definecore/opensave/save_problem.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/new_problem.h"
#include "definecore/problem/problem_state.h"
#include "framework/axes/axis_settings.h"
#include "framework/core/data_file_path.h"
#include "framework/modify/modify_tool.h"
#include "framework/modify/move_scale.h"
#include "framework/modify/selection_bounds.h"
#include "framework/modify/selection_kinds.h"
#include "framework/modify/selection_set.h"
#include "framework/modify/selection_state.h"
#include "framework/page/page_state.h"
#include "framework/page/zoom.h"
#include "framework/pictures/picture_list.h"
#include "framework/product/product_traits.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "seepage/define/draw/seepage_extents.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/seepage_define_shell.h"
#include "seepage/define/seepage_labels.h"
#include "tests/framework/pictures/picture_test_files.h"
#include "tests/seepage/define/new_problem_test.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

extern const vh::StringTable g_wendal1StringTable;

using namespace vh::definecore;
using namespace vh::framework;

namespace {

using vh::test::ReadWholeFile;

class ModifyUndoTest : public seepage_define_test::NewProblemTest {
  protected:
    void InstallSteps() override {
        vh::seepage::InstallSeepageLabels();
        InstallMeshModifyHooks();
        SetObjectsExtentsCollector(vh::seepage::CollectSeepageObjectsExtents);
        BindPoleStorage(
            {&vh::seepage::g_infiniteElementCount, &vh::seepage::g_pole.x, &vh::seepage::g_pole.y});
    }
    void RemoveSteps() override {
        FreeUndoSnapshot();
        BindPoleStorage(PoleStorage{});
        SetObjectsExtentsCollector(nullptr);
    }

    // The dam with its drawing: nodes, elements with an infinite one and its pole, flux sections, the
    // water table, plain texts and a project label, lines, circle, arcs, pictures and axes.
    void OpenDam() {
        ASSERT_EQ(OpenDataFile(CopyDam(true)), 1) << (messages.empty() ? "" : messages.front());
        ASSERT_TRUE(PoleExists());
        ASSERT_GT(g_pictures.size(), 1u);
    }

    // Both files of the problem as they stand, saved under the name.
    std::pair<std::string, std::string> Saved(const std::string& name) {
        SetDataFilePath(folder_ + "/" + name + ".wnd");
        EXPECT_EQ(SaveProblemFiles(), 1);
        return {ReadWholeFile(folder_ + "/" + name + ".wnd"), ReadWholeFile(folder_ + "/" + name + ".wn2")};
    }
};

TEST_F(ModifyUndoTest, UndoAfterAnyChangeGivesBackTheFilesSavedBeforeIt) {
    struct Case {
        const char* name;
        std::function<void()> select;
        std::function<void()> change;
    };
    const auto everything = [] { SelectAllObjects(false); };
    const auto element4 = [] { g_elements.Slot(4).selected = 1; };
    const auto onePlainTextAndTheProjectLabel = [] {
        g_textLabels.Slot(2).selected = 1;
        g_textLabels.Slot(5).selected = 1;
    };
    const auto moveFar = [] { MoveSelectedObjects(500.0f, -250.0f); };
    const auto scale = [] {
        // Twice as wide to the right, the box's height kept.
        const std::int32_t* box = g_modifySelection.pageBox;
        g_modifySelection.pageBox[2] = box[2] + (box[2] - box[0]);
        ScaleSelectedObjects();
    };
    const auto remove = [] { DeleteSelectedObjects(); };
    const Case cases[] = {
        {"move everything", everything, moveFar},
        {"scale everything", everything, scale},
        {"delete everything", everything, remove},
        {"delete the infinite element", element4, remove},
        {"delete texts", onePlainTextAndTheProjectLabel, remove},
        {"move a corner node", [] { g_nodes.Slot(5).selected = 1; }, [] { MoveSelectedObjects(1, 1); }},
        {"move past the page edge with Auto-Fit Page", everything,
         [] {
             const double origin = g_pageOrigin[0];
             g_modifySelection.autoFitPage = 1;
             MoveSelectedObjects(500.0f, 0);
             FinishSelectionChange(false);
             EXPECT_NE(g_pageOrigin[0], origin);  // the page slid after the objects
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FreeUndoSnapshot();
        OpenDam();
        const auto before = Saved("before");
        ASSERT_EQ(InitUndoSnapshot(), 1);
        DeselectAllObjects(false);
        k.select();
        ComputeSelectionBounds(false);
        ASSERT_TRUE(g_modifySelection.selectionExists);
        k.change();
        ASSERT_EQ(g_undoState, kUndoHeld);
        EXPECT_NE(Saved("changed"), before);

        UndoLastChange();
        EXPECT_EQ(g_undoState, kUndoEmpty);
        const auto after = Saved("after");
        EXPECT_EQ(after.first, before.first);
        EXPECT_EQ(after.second, before.second);
    }
}

TEST_F(ModifyUndoTest, TheUndoCopyOwnsItsTextsLabelObjectsSectionsAndPictures) {
    OpenDam();
    const std::string plainText = g_textLabels.Slot(2).text;
    const std::string projectLabel = TextLabelSaveText(g_textLabels.Slot(5));
    const auto sectionTwo = g_fluxSections.Slot(2).segments;
    std::vector<std::string> pictureFiles;
    for (const PictureObject& p : g_pictures) pictureFiles.push_back(p.fileName);
    ASSERT_TRUE(g_textLabels.Slot(5).labelObject);
    ASSERT_EQ(InitUndoSnapshot(), 1);
    g_textLabels.Slot(2).selected = 1;
    g_textLabels.Slot(5).selected = 1;
    g_fluxSections.Slot(2).selected = 1;
    SelectAllOfKinds(kKindPicture, 1, false);
    ComputeSelectionBounds(false);

    DeleteSelectedObjects();
    EXPECT_FALSE(g_textLabels.InUse(2));
    EXPECT_FALSE(g_textLabels.InUse(5));
    EXPECT_EQ(g_pictures.size(), 1u);

    UndoLastChange();
    ASSERT_TRUE(g_textLabels.InUse(5));
    EXPECT_EQ(g_textLabels.Slot(2).text, plainText);
    EXPECT_EQ(TextLabelSaveText(g_textLabels.Slot(5)), projectLabel);
    EXPECT_EQ(g_fluxSections.Slot(2).segments.size(), sectionTwo.size());

    // What is live now is the problem's own: changing it and releasing the copy touches neither side.
    g_textLabels.Slot(2).text += " (changed)";
    g_fluxSections.Slot(2).segments.clear();
    FreeUndoSnapshot();
    EXPECT_EQ(g_textLabels.Slot(2).text, plainText + " (changed)");
    EXPECT_EQ(TextLabelSaveText(g_textLabels.Slot(5)), projectLabel);
    std::vector<std::string> files;
    for (const PictureObject& p : g_pictures) files.push_back(p.fileName);
    EXPECT_EQ(files, pictureFiles);
}

// Undo is offered once per change, and only while the copy holds the state from before it.
TEST_F(ModifyUndoTest, UndoIsOfferedOnceAfterEachChange) {
    OpenDam();
    EXPECT_EQ(g_undoState, kUndoUnavailable);
    EXPECT_EQ(TakeUndoSnapshot(), 0);  // no dialog, no copy
    ASSERT_EQ(InitUndoSnapshot(), 1);
    EXPECT_EQ(g_undoState, kUndoEmpty);
    g_nodes.Slot(1).selected = 1;
    ComputeSelectionBounds(false);

    MoveSelectedObjects(1, 0);
    MoveSelectedObjects(1, 0);
    UndoLastChange();
    EXPECT_FLOAT_EQ(g_nodes.Slot(1).x, 1);  // back to before the second move only
    UndoLastChange();
    EXPECT_FLOAT_EQ(g_nodes.Slot(1).x, 1);   // a second undo is not offered
    EXPECT_EQ(g_nodes.Slot(1).selected, 1);  // the selection comes back with the records

    FreeUndoSnapshot();
    EXPECT_EQ(g_undoState, kUndoUnavailable);
}

}  // namespace
