/*
 * Answers the shared result program's questions about a seepage analysis: which quantities, view
 * toggles and help topics there are, and what values the nodes and elements hold. Most answers are
 * passed on to the seepage functions, with the displayed problem supplied where they need it. The
 * state used here is the block of Gauss point values: LoadInformationPointValues fills it and
 * ElementInformationRows reads it, so the load has to come first.
 */
#include "seepage/contour/seepage_contour_traits.h"

#include "contourcore/contours/contour_state.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/help/result_help_contexts.h"
#include "contourcore/nodegraph/graph_data_builders.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "framework/core/messages.h"
#include "seepage/contour/seepage_graph_builders.h"
#include "seepage/contour/seepage_information_rows.h"
#include "seepage/contour/seepage_problem_loader.h"
#include "seepage/contour/seepage_step_results.h"
#include "seepage/contour/seepage_vectors.h"

using namespace vh::contourcore;

namespace vh::seepage {

namespace {

// The field programs' toggles, each id 5 higher; 292 (infinite-element contours) has no button.
constexpr ResultViewToggle kSeepageViewToggles[] = {
    {280, kResultViewNodes, ToggleRule::Objects, kResultViewNodeNumbers},
    {281, kResultViewNodeNumbers, ToggleRule::Numbers, kResultViewNodes},
    {282, kResultViewElements, ToggleRule::Objects, kResultViewElementNumbers},
    {283, kResultViewElementNumbers, ToggleRule::Numbers, kResultViewElements},
    {284, kResultViewInfiniteSymbols, ToggleRule::Plain, kResultViewInfiniteSymbols},
    {285, kResultViewMaterialColours, ToggleRule::MaterialColours, kResultViewContourShading},
    {286, kResultViewFluxSections, ToggleRule::Plain, kResultViewFluxSections},
    {287, kResultViewSketchObjects, ToggleRule::Plain, kResultViewSketchObjects},
    {288, kResultViewAxes, ToggleRule::Plain, kResultViewAxes},
    {289, kResultViewFreezeThawLine, ToggleRule::Plain, kResultViewFreezeThawLine},  // the water table
    {291, kResultViewBoundaryConditions, ToggleRule::Plain, kResultViewBoundaryConditions},
    {293, kResultViewFlowPaths, ToggleRule::Plain, kResultViewFlowPaths},
    {294, kResultViewContourLines, ToggleRule::ContourLines, kResultViewContourLines},
    {295, kResultViewContourShading, ToggleRule::ContourShading, kResultViewMaterialColours},
    {296, kResultViewVectors, ToggleRule::Plain, kResultViewVectors},
    {297, kResultViewPictures, ToggleRule::Plain, kResultViewPictures},
};

// Where the seepage program's help topics differ from the field programs'.
constexpr HelpContextRange kToolBarDifferences[] = {
    {2011, 2011, 32200}, {280, 289, 32300},   {291, 291, 32300},
    {293, 297, 32300},   {1476, 1478, 11803}, {1479, 1479, 11114},
};

}  // namespace

// The bar's order, which differs from the toggle table's: 285, 295 and 294 stand side by side
// here. Each of the 16 toggle ids appears once; the two zeros and 131 have no entry in that table.
// The size is written out, so adding an id means raising 19 as well.
const int kSeepageViewPreferencesBar[19] = {280, 281, 282, 283, 0,   291, 284, 285, 295, 294,
                                            289, 296, 293, 286, 287, 288, 297, 0,   131};

int SeepageContourTraits::ContourQuantityCount() const {
    return kSeepageContourQuantityCount;
}

int SeepageContourTraits::GraphQuantityCount() const {
    return kSeepageGraphQuantityCount;
}

// The span refers to the constant table itself, so it stays valid as long as the program runs.
std::span<const ResultViewToggle> SeepageContourTraits::ViewToggles() const {
    return kSeepageViewToggles;
}

ResultProblemLoader* SeepageContourTraits::ProblemLoader() {
    // Made on the first call and then reused; the caller gets a pointer to it and must not delete
    // it.
    static SeepageProblemLoader loader;
    return &loader;
}

// Passes on only the ranges in which this program differs. Id 285, for example, falls in the range
// 280 to 289 with topic 32300, while 290 and 292 fall in none.
int SeepageContourTraits::GetToolBarHelpContext(int id) const {
    return GetResultToolBarHelpContext(id, kToolBarDifferences);
}

std::string SeepageContourTraits::HelpFolderName() const {
    return "wendal";
}

int SeepageContourTraits::ComputeContourNodeValues(float& min, float& max) {
    // A negative step means that no results are loaded; min and max are then left as the caller
    // set them.
    if (FieldOf(g_resultProblem).loadedStep < 0) return 0;
    return ComputeSeepageNodeValues(g_resultProblem, g_contours.settings.quantity,
                                    IsResultViewShown(kResultViewInfiniteContours), min, max);
}

std::span<const GraphQuantitySource> SeepageContourTraits::GraphQuantities() const {
    return SeepageGraphQuantities();
}

int SeepageContourTraits::LoadGraphStep(int step, int files) {
    return LoadSeepageGraphStep(step, files);
}

bool SeepageContourTraits::IsLogContourQuantity(int index) const {
    return IsSeepageLogQuantity(index);
}

void SeepageContourTraits::DrawElementVectors(vh::DeviceContext& dc, const vh::Rect& clip, int pageFlag) {
    DrawVelocityVectors(dc, clip, pageFlag);
}

FlowPathSlots SeepageContourTraits::FlowPathValueSlots() const {
    // The signed velocities averaged at the nodes; the nodal flux is 0 along a no-flow boundary.
    return FlowPathSlots{kWordXVelocitySigned, kWordYVelocitySigned, kWordNodalFlux};
}

}  // namespace vh::seepage

namespace vh::seepage {

// Reads the displayed problem directly and needs no block loaded first, unlike the rows of an
// element.
std::vector<std::string> SeepageContourTraits::NodeInformationRows(int node) {
    return SeepageNodeInformationRows(g_resultProblem, node);
}

// Makes the values of the element's points available for ElementInformationRows. The problem and
// the block each record the first and last element held, and the block is kept only while both
// records agree. If the block says 1 to 100 and the problem says otherwise, the block is cleared
// before reading.
int SeepageContourTraits::LoadInformationPointValues(int element) {
    ResultProblem& problem = g_resultProblem;
    // A problem opened since the block was read has forgotten its bounds: what the block holds is not its.
    if (FieldOf(problem).gaussBlockFirst != informationBlock_.First() ||
        FieldOf(problem).gaussBlockLast != informationBlock_.Last())
        informationBlock_.Clear();
    StepLoadOutcome outcome;
    const int read = LoadSeepageGaussPointBlock(problem, informationBlock_, element, outcome);
    // Copied back whether or not the read succeeded, so the two records agree on the next call;
    // otherwise a block that is still good would be cleared each time.
    FieldOf(problem).gaussBlockFirst = informationBlock_.First();
    FieldOf(problem).gaussBlockLast = informationBlock_.Last();
    // On failure the user is told the reason, and the caller gets that function's result in place
    // of 1.
    return read ? 1 : ShowSeepageStepFailure(outcome);
}

std::vector<std::string> SeepageContourTraits::ElementInformationRows(int element, int point) {
    // Looks only at the block, so LoadInformationPointValues must have succeeded for this element
    // beforehand.
    return SeepageElementInformationRows(informationBlock_, element, point);
}

}  // namespace vh::seepage
