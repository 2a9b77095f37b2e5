/*
 * Gives the answers a CONTOUR program gets where its product overrides nothing, and keeps track of
 * which product is active. Shared code asks through ActiveResultProductTraits, which falls back to
 * a neutral object until SetResultProductTraits has been called. Some defaults call other virtual
 * methods: the graph title builds on QuantityNames and the drawing file's flags on ViewFlagCount,
 * so overriding one of those changes both answers.
 */
#include "contourcore/product/result_product.h"

#include <algorithm>
#include <iterator>

#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "framework/about/about_dialogs.h"
#include "framework/page/page_fit.h"
#include "platform/base/string_table.h"

namespace vh::contourcore {

namespace {

// The field CONTOUR programs' View Preferences bar.
constexpr ResultViewToggle kFieldViewToggles[] = {
    {275, kResultViewNodes, ToggleRule::Objects, kResultViewNodeNumbers},
    {276, kResultViewNodeNumbers, ToggleRule::Numbers, kResultViewNodes},
    {277, kResultViewElements, ToggleRule::Objects, kResultViewElementNumbers},
    {278, kResultViewElementNumbers, ToggleRule::Numbers, kResultViewElements},
    {279, kResultViewInfiniteSymbols, ToggleRule::Plain, kResultViewInfiniteSymbols},
    {280, kResultViewMaterialColours, ToggleRule::MaterialColours, kResultViewContourShading},
    {281, kResultViewFluxSections, ToggleRule::Plain, kResultViewFluxSections},
    {282, kResultViewSketchObjects, ToggleRule::Plain, kResultViewSketchObjects},
    {283, kResultViewAxes, ToggleRule::Plain, kResultViewAxes},
    {284, kResultViewFreezeThawLine, ToggleRule::Plain, kResultViewFreezeThawLine},
    {286, kResultViewBoundaryConditions, ToggleRule::Plain, kResultViewBoundaryConditions},
    {288, kResultViewFlowPaths, ToggleRule::Plain, kResultViewFlowPaths},
    {289, kResultViewContourLines, ToggleRule::ContourLines, kResultViewContourLines},
    {290, kResultViewContourShading, ToggleRule::ContourShading, kResultViewMaterialColours},
    {291, kResultViewVectors, ToggleRule::Plain, kResultViewVectors},
    {292, kResultViewPictures, ToggleRule::Plain, kResultViewPictures},
};

// Files before the pictures and boundary conditions had flags show them.
constexpr int kFieldFlagsOlderFilesLack[] = {kResultViewInfiniteSymbols, kResultViewInfiniteContours,
                                             kResultViewFlowPaths, kResultViewBoundaryConditions};

ResultProductTraits g_neutralProduct;
// Null stands for the neutral product, so a caller of the accessor below gets a usable object even
// before a program installs its own.
ResultProductTraits* g_activeProduct = nullptr;

}  // namespace

// Reads the data file's third ANALYSIS value as a unit weight; a thermal problem keeps its latent
// heat in that field, so this default does not suit one.
int ResultProductTraits::EngineeringUnitsOfProblem(const ResultProblem& problem) const {
    return vh::framework::UnitsOfUnitWeight(problem.unitWeightOfWater);
}

std::string ResultProductTraits::ContourDrawingExtension(const ResultProblem& problem) const {
    return problem.fileNames.contourDrawingExtension;
}

std::vector<std::string> ResultProductTraits::NewRunFiles(const std::string& convergenceFile) const {
    return {convergenceFile};
}

// With a count of 0 no stored quantity index lies inside the list, so none is taken.
int ResultProductTraits::ContourQuantityCount() const {
    return 0;
}

int ResultProductTraits::GraphQuantityCount() const {
    return 0;
}

ResultQuantityNames ResultProductTraits::QuantityNames() const {
    return {};
}

// The span refers to a constant table that lives as long as the program; an override must likewise
// return storage that outlives the call.
std::span<const ResultViewToggle> ResultProductTraits::ViewToggles() const {
    return kFieldViewToggles;
}

bool ResultProductTraits::IsLogContourQuantity(int) const {
    return false;
}

// The string number is the list's first string plus the quantity index: with the default lists,
// quantity 3 loads string 383, or 434 for the short name. The index is not checked against
// GraphQuantityCount here.
std::string ResultProductTraits::GraphQuantityTitle(bool shortName) const {
    const ResultQuantityNames names = QuantityNames();
    return vh::LoadResString((shortName ? names.shortGraph : names.graph) + g_resultSettings.graph.quantity);
}

int ResultProductTraits::AboutDialogId() const {
    return vh::framework::kAboutDialogId;
}

PicturePromptIds ResultProductTraits::PicturePrompts() const {
    return PicturePromptIds{};
}

bool ResultProductTraits::AnyVisibleProductObjects() {
    return false;
}

// Leaves the box as it was, matching the false answer above.
void ResultProductTraits::CollectProductObjectsExtents(float[4]) {}

void ResultProductTraits::RegisterProductModeTools() {}

// Both layers must point at the same object, so change them only together. The object is not owned
// and has to outlive its installation.
void SetResultProductTraits(ResultProductTraits* traits) {
    g_activeProduct = traits;
    vh::framework::SetProductTraits(traits);
}

ResultProductTraits& ActiveResultProductTraits() {
    return g_activeProduct ? *g_activeProduct : g_neutralProduct;
}

void ResultProductTraits::ResetViewFlags(const std::int32_t*, std::int32_t*) const {}

int ResultProductTraits::ViewFlagCount() const {
    return kResultViewFlagCount;
}

ResultDrawingViewFlags ResultProductTraits::DrawingFileViewFlags() const {
    ResultDrawingViewFlags flags;
    // An override may answer anything, so the count is held to the slots of the flag array: 17
    // stores flags 1 to 17, 40 would store 1 to 32, and a negative count none.
    const int count = std::clamp(ViewFlagCount(), 0, kMaxResultViewFlags);
    for (int flag = 1; flag <= count; ++flag) flags.order.push_back(flag);
    // These are flags 13 to 16 whatever the count, so a product with its own numbering has to
    // override the whole method.
    flags.shownByOlderFiles.assign(std::begin(kFieldFlagsOlderFilesLack),
                                   std::end(kFieldFlagsOlderFilesLack));
    return flags;
}

}  // namespace vh::contourcore
