#include "transport/contour/transport_contour_traits.h"

#include <iterator>

#include "contourcore/contours/contour_state.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/help/result_help_contexts.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/problem/result_view_toggle.h"
#include "contourcore/results/field_information_rows.h"
#include "contourcore/timeincrements/time_increment_list.h"
#include "framework/app/mode_state.h"
#include "framework/core/messages.h"
#include "platform/base/format.h"
#include "platform/base/paths.h"
#include "platform/base/string_table.h"
#include "transport/contour/particle_shading_mode.h"
#include "transport/contour/transport_data_reading.h"
#include "transport/contour/transport_drawing_sections.h"
#include "transport/contour/transport_particle_drawing.h"
#include "transport/contour/transport_step_results.h"

using namespace vh::contourcore;

namespace vh::transport {

namespace {

// Concentration ... XY-Dispersive Coef. (strings 380-402): where each value is and the files that carry it.
constexpr GraphQuantitySource kGraphQuantities[] = {
    {-1, kStepConcentrationFile},
    {kNodeTotalHead, kStepConcentrationFile},
    {kNodePressure, kStepConcentrationFile},
    {kNodePressureHead, kStepConcentrationFile},
    {kNodeBoundaryMassFlux, kStepConcentrationFile},
    {kNodeSumBoundaryMassFlux, kStepConcentrationFile},
    {kNodeBoundaryWaterFlux, kStepConcentrationFile},
    {kNodeTotalMass, kStepMassFile},
    {kNodeFluidMass, kStepMassFile},
    {kNodeSolidMass, kStepMassFile},
    {kNodeAdsorption, kStepMassFile},
    {kNodeAdsorptionSlope, kStepMassFile},
    {kNodePecletX, kStepPecletCourantFile},
    {kNodePecletY, kStepPecletCourantFile},
    {kNodeCourantX, kStepPecletCourantFile},
    {kNodeCourantY, kStepPecletCourantFile},
    {kNodeVelocityX, kStepDispersionFile},
    {kNodeVelocityY, kStepDispersionFile},
    {kNodeVelocityXY, kStepDispersionFile},
    {kNodeWaterContent, kStepDispersionFile},
    {kNodeDispersionXX, kStepDispersionFile},
    {kNodeDispersionYY, kStepDispersionFile},
    {kNodeDispersionXY, kStepDispersionFile},
};
static_assert(std::size(kGraphQuantities) == kTransportGraphQuantityCount);

// The particle display reads one file a step, which carries the heads, velocities and water content.
constexpr GraphQuantitySource kParticleGraphQuantities[] = {
    {kNodeTotalHead, kStepParticleVelocityFile},    {kNodePressure, kStepParticleVelocityFile},
    {kNodePressureHead, kStepParticleVelocityFile}, {kNodeCourantX, kStepParticleVelocityFile},
    {kNodeCourantY, kStepParticleVelocityFile},     {kNodeVelocityX, kStepParticleVelocityFile},
    {kNodeVelocityY, kStepParticleVelocityFile},    {kNodeVelocityXY, kStepParticleVelocityFile},
    {kNodeWaterContent, kStepParticleVelocityFile},
};
static_assert(std::size(kParticleGraphQuantities) == kParticleGraphQuantityCount);

// The node's values under the graph quantities' names (381-402), as the graphs list them.
constexpr InformationLine kNodeLines[] = {
    {381, kNodeTotalHead},
    {382, kNodePressure},
    {383, kNodePressureHead},
    {384, kNodeBoundaryMassFlux},
    {385, kNodeSumBoundaryMassFlux},
    {386, kNodeBoundaryWaterFlux},
    {387, kNodeTotalMass},
    {388, kNodeFluidMass},
    {389, kNodeSolidMass},
    {390, kNodeAdsorption},
    {391, kNodeAdsorptionSlope},
    {392, kNodePecletX},
    {393, kNodePecletY},
    {394, kNodeCourantX},
    {395, kNodeCourantY},
    {396, kNodeVelocityX},
    {397, kNodeVelocityY},
    {398, kNodeVelocityXY},
    {399, kNodeWaterContent},
    {400, kNodeDispersionXX},
    {401, kNodeDispersionYY},
    {402, kNodeDispersionXY},
};
constexpr int kStrConcentration = 380;
constexpr int kStrZCoordinate = 483;

// The particle display's node values: those of its particle-velocity file.
constexpr InformationLine kParticleNodeLines[] = {
    {381, kNodeTotalHead}, {382, kNodePressure},   {383, kNodePressureHead},
    {394, kNodeCourantX},  {395, kNodeCourantY},   {396, kNodeVelocityX},
    {397, kNodeVelocityY}, {398, kNodeVelocityXY}, {399, kNodeWaterContent},
};

// An integration point's quantities and their captions (492-511): the concentration display's seventeen.
constexpr InformationLine kPointLines[] = {
    {492, kGaussConcentration}, {493, kGaussTotalMass},       {494, kGaussFluidMass},
    {495, kGaussSolidMass},     {496, kGaussAdsorptionSlope}, {497, kGaussAdsorption},
    {498, kGaussPecletX},       {499, kGaussPecletY},         {500, kGaussCourantX},
    {501, kGaussCourantY},      {502, kGaussVelocityX},       {503, kGaussVelocityY},
    {504, kGaussVelocityXY},    {505, kGaussWaterContent},    {506, kGaussDispersionXX},
    {507, kGaussDispersionYY},  {508, kGaussDispersionXY},
};
// The particle display's: the Courant numbers only of files older than the particle-velocity file's
// current layout, which holds none.
constexpr InformationLine kParticlePointLines[] = {
    {500, kGaussCourantX},  {501, kGaussCourantY},   {502, kGaussVelocityX},
    {503, kGaussVelocityY}, {504, kGaussVelocityXY}, {505, kGaussWaterContent},
    {509, kGaussTotalHead}, {510, kGaussPressure},   {511, kGaussPressureHead},
};

// The field programs' View Preferences bar without their flow paths, with the particle paths and shading.
constexpr ResultViewFlag Flag(int flag) {
    return static_cast<ResultViewFlag>(flag);
}
constexpr ResultViewToggle kViewToggles[] = {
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
    {289, kResultViewContourLines, ToggleRule::ContourLines, kResultViewContourLines},
    {290, kResultViewContourShading, ToggleRule::ContourShading, kResultViewMaterialColours},
    {291, kResultViewVectors, ToggleRule::Plain, kResultViewVectors},
    {292, kResultViewPictures, ToggleRule::Plain, kResultViewPictures},
    {kCmdViewParticlePaths, Flag(kTransportViewParticlePaths), ToggleRule::Plain,
     Flag(kTransportViewParticlePaths)},
    {kCmdViewParticleShading, Flag(kTransportViewParticleShading), ToggleRule::Plain,
     Flag(kTransportViewParticleShading)},
};

constexpr int kMsgNoStepFilesOfEitherKind = 2109;
constexpr int kMsgOneParticleIncrement = 2110;

}  // namespace

std::string TransportContourTraits::ContourDrawingExtension(const ResultProblem&) const {
    return display_.kind == TransportDisplayKind::Particle ? ".mr4" : ".mr3";
}

int TransportContourTraits::ContourQuantityCount() const {
    return TransportContourQuantityCount(display_.kind);
}

int TransportContourTraits::GraphQuantityCount() const {
    return display_.kind == TransportDisplayKind::Particle ? kParticleGraphQuantityCount
                                                           : kTransportGraphQuantityCount;
}

ResultQuantityNames TransportContourTraits::QuantityNames() const {
    if (display_.kind == TransportDisplayKind::Particle) return {340, 350, 360};
    return {};
}

ResultProblemLoader* TransportContourTraits::ProblemLoader() {
    return &loader_;
}

// A particle-tracking run writes no convergence file: its particle files tell it, the initial one of a run
// from the start and those of the saved steps of one from a later step. Both kinds are watched whatever the
// display shown (the user may change the analysis before running again).
std::vector<std::string> TransportContourTraits::NewRunFiles(const std::string& convergenceFile) const {
    std::vector<std::string> files = {convergenceFile, TransportInitialFileName(convergenceFile, 'p')};
    const std::vector<TimeStepRecord>& steps = FieldOf(g_resultProblem).timeSteps;
    for (std::size_t s = 0; s < steps.size(); ++s) {
        if (steps[s].save == 1)
            files.push_back(TransportStepFileName(convergenceFile, 'p', static_cast<int>(s + 1)));
    }
    return files;
}

std::string TransportContourTraits::HelpFolderName() const {
    return "mirren";
}

bool TransportContourTraits::RouteViewCommand(int commandId) {
    std::int32_t* flags = g_resultSettings.viewFlags;
    // The display draws no flow paths: the command is its particle shading's.
    if (commandId == kCmdDrawParticleShading) {
        ParticleShadingCommand(display_, shadingChoice_);
        return true;
    }
    if (commandId == kCmdMassAccumulation) {
        // The masses come from the shown step's mass file, read when first needed.
        if (!loader_.ReadFilesOfLoadedStep(g_resultProblem, kStepMassFile)) return true;
        MassAccumulationCommand();
        return true;
    }
    if (commandId == kCmdParticleInformation) {
        ParticleInformationCommand();
        return true;
    }
    // Particle shading, material colours and contour shading each cover the others: showing one hides
    // the other two.
    switch (commandId) {
        case kCmdViewParticleShading:
            if (!flags[kTransportViewParticleShading])
                flags[kResultViewMaterialColours] = flags[kResultViewContourShading] = 0;
            break;
        case kCmdViewMaterialColours:
            if (!flags[kResultViewMaterialColours]) flags[kTransportViewParticleShading] = 0;
            break;
        case kCmdViewContourShading:
            if (!flags[kResultViewContourShading]) flags[kTransportViewParticleShading] = 0;
            break;
        default:
            break;
    }
    const bool routed = NodeFieldProductTraits::RouteViewCommand(commandId);
    // Several steps show their time contours as the contour lines and the water table at once.
    if (g_resultProblem.steps.size() > 1) {
        if (commandId == kCmdViewContours) flags[kResultViewFreezeThawLine] = flags[kResultViewContourLines];
        if (commandId == kCmdViewWaterTable)
            flags[kResultViewContourLines] = flags[kResultViewFreezeThawLine];
    }
    return routed;
}

bool TransportContourTraits::GetCommandState(int commandId, bool& enabled, bool& checked) const {
    const bool handled = NodeFieldProductTraits::GetCommandState(commandId, enabled, checked);
    // The particle items belong to the particle display, the flux sections to the concentration display;
    // with no problem every item is offered.
    const bool open = HasResultDataFile();
    const bool particles = display_.kind == TransportDisplayKind::Particle;
    const std::int32_t* flags = g_resultSettings.viewFlags;
    switch (commandId) {
        case kCmdViewParticlePaths:
        case kCmdViewParticleShading: {
            const int flag = commandId == kCmdViewParticlePaths ? kTransportViewParticlePaths
                                                                : kTransportViewParticleShading;
            enabled = !open || particles;
            checked = flags[flag] != 0 && (!open || particles);
            return true;
        }
        case kCmdDrawParticleShading:
            enabled = particles && display_.pathsLoaded && !display_.paths.empty();
            checked = vh::framework::g_currentMode == kModeParticleShading;
            return true;
        case kCmdViewFluxSections:
            if (open && particles) enabled = checked = false;
            return handled;
        // The masses are the concentration display's, the path points the particle display's.
        case kCmdMassAccumulation:
            enabled = open && !particles;
            checked = vh::framework::IsModeActive(kModeMassAccumulation);
            return true;
        case kCmdParticleInformation:
            enabled = open && particles && display_.pathsLoaded && !display_.paths.empty();
            checked = vh::framework::IsModeActive(kModeParticleInformation);
            return true;
        default:
            return handled;
    }
}

int TransportContourTraits::ComputeContourNodeValues(float& min, float& max) {
    if (FieldOf(g_resultProblem).loadedStep < 0) return 0;
    const bool infinite = IsResultViewShown(kResultViewInfiniteContours);
    const int quantity = g_contours.settings.quantity;
    if (!loader_.ReadFileOfQuantity(g_resultProblem, quantity)) return 0;
    return display_.kind == TransportDisplayKind::Particle
               ? ComputeParticleNodeValues(g_resultProblem, quantity, infinite, min, max)
               : ComputeConcentrationNodeValues(g_resultProblem, quantity, infinite, min, max);
}

bool TransportContourTraits::IsLogContourQuantity(int index) const {
    return IsTransportLogQuantity(display_.kind, index);
}

std::span<const GraphQuantitySource> TransportContourTraits::GraphQuantities() const {
    if (display_.kind == TransportDisplayKind::Particle) return kParticleGraphQuantities;
    return kGraphQuantities;
}

int TransportContourTraits::LoadGraphStep(int step, int files) {
    StepLoadOutcome outcome;
    if (!LoadTransportStep(g_resultProblem, display_, step, files, outcome)) {
        // A step outside the chosen ones has no file to name.
        if (outcome.failedFile == 0) return 0;
        return ShowTransportStepLoadFailure(outcome);
    }
    return 1;
}

int TransportContourTraits::ReadFilesOfLoadedStep(int files) {
    return loader_.ReadFilesOfLoadedStep(g_resultProblem, files);
}

int TransportContourTraits::ReadTimeIncrementList(const std::string& dataPath, AnalysisTimeTable& table) {
    if (vh::FindExistingPath(dataPath).empty()) return ShowTimeIncrementListFailure(dataPath, true, "");
    ResultProblem read;
    std::string failedLine;
    if (!ReadTransportTimeSteps(read, dataPath, failedLine))
        return ShowTimeIncrementListFailure(dataPath, false, failedLine);
    // The kind shown stays until another is chosen: the dialog offers both.
    table.analysisCode = read.analysisCode;
    table.analysisView = read.analysisView;
    table.unitWeightOfWater = read.unitWeightOfWater;
    table.timeSteps = std::move(FieldOf(read).timeSteps);
    return 1;
}

TimeIncrementKinds TransportContourTraits::OfferedTimeIncrementKinds() {
    TimeIncrementKinds offered;
    // In the order of the radio buttons: concentrations, particle paths.
    offered.kinds = {{StemOfKind(TransportDisplayKind::Concentration), false},
                     {StemOfKind(TransportDisplayKind::Particle), true}};
    offered.inForce = display_.kind == TransportDisplayKind::Particle ? 1 : 0;
    offered.valueToContour = display_.valueToContour;
    offered.noFilesMessage = kMsgNoStepFilesOfEitherKind;
    offered.oneIncrementMessage = kMsgOneParticleIncrement;
    return offered;
}

void TransportContourTraits::ChooseTimeIncrementKind(int kind, float valueToContour) {
    display_.kind = kind == 1 ? TransportDisplayKind::Particle : TransportDisplayKind::Concentration;
    display_.valueToContour = valueToContour;
    g_resultProblem.fileNames.resultStems[0] = StemOfKind(display_.kind);
}

std::vector<std::string> TransportContourTraits::NodeInformationRows(int node) {
    const bool particles = display_.kind == TransportDisplayKind::Particle;
    // A node's rows list every file's values. A file that cannot be read has been told of; its values
    // would show as zeros, so the node shows none.
    if (!loader_.ReadFilesOfLoadedStep(g_resultProblem, kAllTransportStepFiles)) return {};
    std::vector<std::string> rows =
        FieldNodeInformationRows(g_resultProblem, node, kStrConcentration,
                                 particles ? std::span<const InformationLine>(kParticleNodeLines)
                                           : std::span<const InformationLine>(kNodeLines));
    if (rows.size() < 3) return rows;
    // The particle display has no concentration; both show the node's elevation of a plan view after its x
    // and y.
    if (particles) rows.erase(rows.begin() + 2);
    const float z = g_resultProblem.nodes[static_cast<std::size_t>(node)].z;
    rows.insert(rows.begin() + 2, InformationRow(kStrZCoordinate, z));
    return rows;
}

std::span<const ResultViewToggle> TransportContourTraits::ViewToggles() const {
    return kViewToggles;
}

void TransportContourTraits::ResetViewFlags(const std::int32_t*, std::int32_t* flags) const {
    flags[kTransportViewParticlePaths] = 1;
    flags[kTransportViewParticleShading] = 1;
    flags[kTransportViewFluxLabelKind] = 0;
}

int TransportContourTraits::LoadInformationPointValues(int element) {
    ResultProblem& problem = g_resultProblem;
    // A problem opened since the block was read has forgotten its bounds: what the block holds is not its.
    if (FieldOf(problem).gaussBlockFirst != informationBlock_.First() ||
        FieldOf(problem).gaussBlockLast != informationBlock_.Last())
        informationBlock_.Clear();
    StepLoadOutcome outcome;
    const int read = LoadTransportGaussPointBlock(problem, display_, informationBlock_, element, outcome);
    FieldOf(problem).gaussBlockFirst = informationBlock_.First();
    FieldOf(problem).gaussBlockLast = informationBlock_.Last();
    return read ? 1 : ShowTransportStepLoadFailure(outcome);
}

std::vector<std::string> TransportContourTraits::ElementInformationRows(int element, int point) {
    if (display_.kind == TransportDisplayKind::Concentration)
        return FieldPointInformationRows(informationBlock_, element, point, kPointLines);
    std::span<const InformationLine> lines = kParticlePointLines;
    if (display_.version >= 4.0f) lines = lines.subspan(2);
    return FieldPointInformationRows(informationBlock_, element, point, lines);
}

int TransportContourTraits::ViewFlagCount() const {
    return kTransportViewFlagCount;
}

ResultDrawingViewFlags TransportContourTraits::DrawingFileViewFlags() const {
    // Nodes, elements, contours, particle paths, sketch objects, axes, contour shading, node and element
    // numbers, flux sections, material colours, the flux-label kind, infinite-element symbols and
    // contours, water table, particle shading, vectors, boundary conditions, pictures: one digit each.
    ResultDrawingViewFlags flags;
    flags.order = {kResultViewNodes,           kResultViewElements,
                   kResultViewContourLines,    kTransportViewParticlePaths,
                   kResultViewSketchObjects,   kResultViewAxes,
                   kResultViewContourShading,  kResultViewNodeNumbers,
                   kResultViewElementNumbers,  kResultViewFluxSections,
                   kResultViewMaterialColours, kTransportViewFluxLabelKind,
                   kResultViewInfiniteSymbols, kResultViewInfiniteContours,
                   kResultViewFreezeThawLine,  kTransportViewParticleShading,
                   kResultViewVectors,         kResultViewBoundaryConditions,
                   kResultViewPictures};
    flags.width = 1;
    return flags;
}

void TransportContourTraits::ResetProductProblem() {
    display_.paths.clear();
    display_.particleSteps.clear();
    display_.pathsLoaded = false;
    display_.elementMasses.clear();
    display_.sectionFluxes.clear();
    display_.systemMass[0] = display_.systemMass[1] = display_.systemMass[2] = 0;
    display_.stepFiles.clear();
    display_.aheadStep = -1;
    display_.aheadFiles.clear();
    informationChoice_.selected.clear();
    informationChoice_.point = PathPointPick{};
}

void TransportContourTraits::RegisterProductModeTools() {
    RegisterParticleShadingTool(display_, shadingChoice_);
    RegisterTransportInformationKinds(display_, informationChoice_);
}

int TransportContourTraits::GetCommandHelpContext(int commandId) const {
    static constexpr HelpContextRange kDifferences[] = {
        {kCmdMassAccumulation, kCmdMassAccumulation, 31408},
        {kCmdParticleInformation, kCmdParticleInformation, 31405},
        {31405, 31405, 31405},
        {31408, 31408, 31408},
    };
    return GetResultCommandHelpContext(commandId, kDifferences);
}

std::unique_ptr<ResultDrawingSections> TransportContourTraits::DrawingSections() {
    return MakeTransportDrawingSections(display_);
}

void TransportContourTraits::DrawProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewFlag) {
    // The bands lie under the shared drawing, the paths over it.
    const std::int32_t* flags = g_resultSettings.viewFlags;
    DrawParticleShading(dc, clip, viewFlag, display_, flags[kTransportViewParticleShading] != 0);
    // A particle run has no mass flux through its sections: they are the concentration display's.
    std::int32_t& sections = g_resultSettings.viewFlags[kResultViewFluxSections];
    const std::int32_t sectionsShown = sections;
    if (display_.kind == TransportDisplayKind::Particle && HasResultDataFile()) sections = 0;
    NodeFieldProductTraits::DrawProblem(dc, clip, viewFlag);
    sections = sectionsShown;
    const int highlighted = vh::framework::g_currentMode == kModeParticleShading ? shadingChoice_.first : 0;
    DrawParticlePaths(dc, clip, viewFlag, display_, flags[kTransportViewParticlePaths] != 0, highlighted);
    DrawTransportInformationMarks(dc, viewFlag, display_, informationChoice_);
}

}  // namespace vh::transport
