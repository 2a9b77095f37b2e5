/*
 * Keeps the display settings of the stress drawing in one array and describes that array to the
 * framework and to the shared DEFINE tools. Readers index it by the kView numbers, so the numbers
 * handed out here must agree with the order of the array. The load step is limited when it is
 * read, and the toggles keep the element labels consistent with the elements.
 */
#include "stress/define/shell/stress_view_flags.h"

#include <algorithm>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"

namespace vh::stress {

namespace {

// Everything shown but the fill/excavation steps; load step 1; number labels of every node and element.
constexpr std::int32_t kDefaults[kViewFlagCount + 1] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1};

}  // namespace

// Repeats kDefaults; a change to one belongs in the other, or the program starts with settings
// other than its defaults.
std::int32_t g_stressViewFlags[kViewFlagCount + 1] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1};

int ShownLoadStep() {
    // The stored step can exceed the table after load steps are deleted: a stored 5 with three
    // steps left is shown as 3.
    const int steps = static_cast<int>(vh::definecore::g_timeSteps.size());
    return std::clamp(g_stressViewFlags[kViewShownLoadStep], 0, steps);
}

void SetShownLoadStep(int step) {
    // Holds the lower bound alone, since the upper one moves with the load-step table and is
    // applied by ShownLoadStep.
    g_stressViewFlags[kViewShownLoadStep] = std::max(step, 0);
}

vh::framework::ViewFlagTable StressViewFlags() {
    return vh::framework::ViewFlagTable(g_stressViewFlags, kViewFlagCount,
                                        {kViewAxes, kViewPictures, kViewSketchObjects}, kDefaults);
}

// Files from before the infinite symbols and pictures could be hidden show them.
vh::framework::DrawingViewFlags StressDrawingFileViewFlags() {
    return {g_stressViewFlags, kViewFlagCount, {kViewInfiniteElements, kViewPictures}};
}

// Hands over slot numbers, not the values in them.
vh::definecore::DefineViewFlagNumbers StressViewFlagNumbers() {
    vh::definecore::DefineViewFlagNumbers n;
    n.nodes = kViewNodes;
    n.elements = kViewElements;
    n.nodeNumbers = kViewNodeNumbers;
    n.elementNumbers = kViewElementNumbers;
    n.nodeNumberStep = kViewNodeNumberStep;
    n.elementNumberStep = kViewElementNumberStep;
    n.materialColours = kViewMaterialColours;
    n.infiniteElements = kViewInfiniteElements;
    n.boundaryConditions = kViewBoundaryConditions;
    return n;
}

void ToggleStressElements() {
    std::int32_t* f = g_stressViewFlags;
    f[kViewElements] = f[kViewElements] ? 0 : 1;
    // The labels are cleared for good: showing the elements again does not bring them back.
    if (!f[kViewElements]) f[kViewElementNumbers] = f[kViewFillExcavation] = 0;
}

void ToggleStressElementLabels(int flag) {
    std::int32_t* f = g_stressViewFlags;
    // Expects one of the two label flags, as anything else is paired with the element numbers.
    // Turning on the fill steps while numbers show sets slots 12 and 2 to 1 and slot 4 to 0.
    const int other = flag == kViewElementNumbers ? kViewFillExcavation : kViewElementNumbers;
    f[flag] = f[flag] ? 0 : 1;
    if (f[flag]) {
        f[kViewElements] = 1;
        f[other] = 0;
    }
}

}  // namespace vh::stress
