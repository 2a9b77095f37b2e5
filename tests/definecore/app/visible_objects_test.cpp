// Whether the view of a mesh product's problem shows anything: each kind counts only while the view shows
// it, and a table's slots count even when they are free.
#include "definecore/app/visible_objects.h"

#include <gtest/gtest.h>

#include <functional>

#include "definecore/app/define_view_flags.h"
#include "definecore/meshattributes/infinite_elements.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/meshtools/mesh_visible_objects.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/further_object_tables.h"
#include "definecore/problem/problem_state.h"
#include "framework/graph/graph_objects.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"
#include "tests/definecore/support/fixture_view_flags.h"

using namespace vh::definecore;
using namespace vh::definecore::fixture;

namespace {

// The objects of the product's own further table, shown by its flag 12.
int g_furtherObjects = 0;

// Starts from the empty set and replaces just the visibility hook. Flag and count must both agree:
// with the flag on and a count of 0, the product still shows nothing.
FurtherObjectTables FixtureFurtherTables() {
    FurtherObjectTables tables = NoFurtherObjectTables();
    tables.anyVisible = [] { return ViewFlagShown(kViewWaterTable) && g_furtherObjects > 0; };
    return tables;
}

// Undoes whatever an earlier case added, so that a case is judged by its own object alone.
void EmptyEverything() {
    g_nodes.Clear();
    g_elements.Clear();
    g_fluxSections.Clear();
    g_furtherObjects = 0;
    ResetSketchTables();
    ResetTextLabels();
    // The picture list keeps one entry, the drawing's marker. The picture case appends a second
    // one, and that is the entry that has to count.
    g_pictures.assign(1, PictureObject{});
    g_pictures[0].kind = kPictureDrawingMarker;
    vh::framework::ResetGraphObjects();
    SetPoleValues(PoleValues{});
}

TEST(AnyVisibleMeshProblemObjects, EachKindCountsOnlyWhileTheViewShowsIt) {
    struct Case {
        const char* name;
        std::vector<int> flags;  // any one of them shows the kind
        std::function<void()> add;
    };
    // A case with two flags belongs to a kind that either flag shows by itself, such as an element
    // shown by its outline or by its material colour.
    const Case cases[] = {
        {"free node slot", {kViewNodes, kViewBoundaryConditions}, [] { g_nodes.Reset(1); }},
        {"element", {kViewElements, kViewMaterialColours}, [] { g_elements.Reset(2); }},
        {"pole",
         {kViewInfiniteElements},
         [] {
             // The first value alone makes the pole exist; the other two stay 0, as they are when
             // there is no pole.
             SetPoleValues(PoleValues{1, 0, 0});
         }},
        {"text", {kViewSketchObjects}, [] { g_textLabels.Reset(1); }},
        {"line", {kViewSketchObjects}, [] { g_sketchLines.Reset(1); }},
        {"circle", {kViewSketchObjects}, [] { g_sketchCircles.Reset(1); }},
        {"arc", {kViewSketchObjects}, [] { g_sketchArcs.Reset(1); }},
        {"axes",
         {kViewAxes},
         [] {
             vh::framework::InitGraphObjects();
             vh::framework::CreateGraphObject(2, 0, 1);
         }},
        {"flux section", {kViewFluxSections}, [] { g_fluxSections.Reset(1); }},
        {"picture", {kViewPictures}, [] { g_pictures.push_back(PictureObject{}); }},
        {"product's further object", {kViewWaterTable}, [] { g_furtherObjects = 1; }},
    };
    InstallFixtureViewFlags();
    SetFurtherObjectTables(FixtureFurtherTables());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EmptyEverything();
        ResetViewFlags();
        EXPECT_FALSE(AnyVisibleMeshProblemObjects());  // the drawing's own marker is no picture
        k.add();
        // Flags are numbered from 1, so the loop runs up to and including kViewFlagCount. With all
        // of them off, the object just added must not count.
        for (int flag = 1; flag <= kViewFlagCount; ++flag) g_viewFlags[flag] = 0;
        EXPECT_FALSE(AnyVisibleMeshProblemObjects());
        // Flags go on one at a time and off again, so a kind with two flags cannot pass on the
        // strength of the other one.
        for (int flag : k.flags) {
            g_viewFlags[flag] = 1;
            EXPECT_TRUE(AnyVisibleMeshProblemObjects()) << flag;
            g_viewFlags[flag] = 0;
        }
    }
    // The tables, the further-object hook and the product traits are global, so they are emptied
    // or taken away again for the tests that run afterwards.
    EmptyEverything();
    SetFurtherObjectTables(NoFurtherObjectTables());
    vh::framework::SetProductTraits(nullptr);
}

}  // namespace
