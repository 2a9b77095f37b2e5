#include "definecore/app/visible_objects.h"

#include "definecore/app/view_flags.h"
#include "definecore/attributes/infinite_elements.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/graph/graph_objects.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"

namespace vh::definecore {

namespace {

bool Shows(int flag) {
    return g_viewFlags[flag] != 0;
}

}  // namespace

bool AnyVisibleObjects() {
    const bool nodes = g_nodes.Count() > 0;
    const bool elements = g_elements.Count() > 0;
    const bool sketch = g_textLabels.Count() > 0 || g_sketchLines.Count() > 0 ||
                        g_sketchCircles.Count() > 0 || g_sketchArcs.Count() > 0;
    return (Shows(kViewNodes) && nodes) || (Shows(kViewElements) && elements) ||
           (Shows(kViewMaterialColours) && elements) || (Shows(kViewInfiniteElements) && PoleExists()) ||
           (Shows(kViewSketchObjects) && sketch) ||
           (Shows(kViewAxes) && vh::framework::g_graphObjects.count > 0) ||
           (Shows(kViewFluxSections) && g_fluxSections.Count() > 0) ||
           (Shows(kViewBoundaryConditions) && nodes) || (Shows(kViewPictures) && g_pictures.size() > 1) ||
           (Shows(kViewWaterTable) && g_waterTableLines.Count() > 0);
}

}  // namespace vh::definecore
