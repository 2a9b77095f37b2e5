/*
 * Answers whether the view shows anything to act on by pairing each object kind's view flag with a
 * check that its table holds something.
 */
#include "definecore/app/visible_objects.h"

#include "definecore/app/define_view_flags.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/further_object_tables.h"
#include "definecore/problem/problem_state.h"
#include "framework/graph/graph_objects.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"

namespace vh::definecore {

bool AnyVisibleObjects() {
    const bool sketch = g_textLabels.Count() > 0 || g_sketchLines.Count() > 0 ||
                        g_sketchCircles.Count() > 0 || g_sketchArcs.Count() > 0;
    const vh::framework::SharedObjectFlags shared = ActiveDefineTraits().ViewFlags().SharedObjects();
    const auto shows = [](int flag) { return ViewFlagShown(flag); };
    // A hidden kind counts for nothing however full its table is. One entry in the picture list is
    // not enough, two are; the further tables answer for themselves.
    return (shows(shared.sketchObjects) && sketch) ||
           (shows(shared.axes) && vh::framework::g_graphObjects.count > 0) ||
           (shows(shared.pictures) && g_pictures.size() > 1) || ActiveFurtherTables().anyVisible();
}

}  // namespace vh::definecore
