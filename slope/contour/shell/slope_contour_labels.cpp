/*
 * Ties the framework's label tools to the one slope result problem the program shows.
 * InstallSlopeContourLabels keeps a pointer to the program's traits in g_labels, and the callbacks
 * it registers look the problem up through that pointer at each call, so they follow whatever
 * problem is open at that moment. Before installation they read an empty problem instead. The
 * label objects live in g_labels because the text dialog's tabs are given their addresses.
 */
#include "slope/contour/shell/slope_contour_labels.h"

#include "contourcore/shell/result_commands.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/text_dialog.h"
#include "framework/core/data_file_path.h"
#include "framework/labels/custom_label_strings.h"
#include "framework/page/page_state.h"
#include "platform/base/string_table.h"
#include "platform/ui/dialog.h"
#include "slope/contour/shell/probability_label.h"
#include "slope/contour/shell/slope_contour_traits.h"
#include "slope/contour/shell/viewed_method.h"
#include "slope/files/slope_project_fields.h"
#include "slope/files/soil_property_label.h"
#include "slope/files/soil_region.h"

namespace vh::slope {

namespace {

constexpr unsigned kProjectSeparator = 1527;
constexpr int kProjectPageDialog = 31412;
constexpr unsigned kSoilSeparator = 1524;
constexpr int kSoilChosenCommand = 832;
constexpr int kTextTab = 3601;
constexpr int kProjectTab = 1901;
constexpr int kSoilTab = 3602;
constexpr int kSoilPickPrompt = 1227;
constexpr int kProbabilityTab = 3603;

// What the module keeps from its installation on: the program's traits, whose problem the labels show, and
// the text dialog tabs' own labels, of which each placement stores a copy.
struct ContourLabelsState {
    SlopeContourTraits* traits = nullptr;
    vh::framework::ProjectLabel projectLabel;
    SoilPropertyLabel soilLabel;
    ProbabilityLabel probabilityLabel;
};
ContourLabelsState g_labels;

// Gives the callbacks a valid reference even before installation: a static empty problem then
// stands in, so callers need no null check.
const SlopeResultProblem& ShownProblem() {
    static const SlopeResultProblem none;
    return g_labels.traits ? g_labels.traits->Problem() : none;
}

const SlopeProblem& ShownData() {
    return ShownProblem().data;
}

// The method the view shows names field 6.
std::string ViewedMethodName(const SlopeResultProblem& problem) {
    // Slots and list entries are numbered separately, so the slot is turned into an entry before
    // it indexes the list. An entry outside the list gives an empty name.
    const AnalysisMethod method = problem.data.settings.method;
    const int entry = MethodEntryOfSlot(method, problem.viewedSlot);
    const std::vector<MethodEntry> entries = MethodListEntries(method);
    if (entry < 0 || entry >= static_cast<int>(entries.size())) return {};
    return vh::LoadResString(entries[static_cast<std::size_t>(entry)].nameId);
}

// The method name is looked up for field 6 alone; the other fields get an empty string and skip
// the string table.
bool ProjectField(int n, vh::framework::ProjectLabelField& out) {
    const SlopeResultProblem& problem = ShownProblem();
    return SlopeProjectField(problem.data, vh::framework::g_dataFilePath, n, out, kContourProjectFieldIds,
                             n == 6 ? ViewedMethodName(problem) : std::string());
}

bool Placing() {
    return vh::framework::g_currentMode == vh::contourcore::kModeSketchText;
}

int SoilAt(double x, double y) {
    return FindSoilRegionAt(ShownData(), x, y, false);
}

// Goes to the traits directly, because ShownData gives read-only access and the mark is written
// into the problem's data. Does nothing before installation.
void MarkShownSoil(int index) {
    if (g_labels.traits) MarkLabelSoil(g_labels.traits->Problem().data, index);
}

// The open modeless dialog may be of another kind or already destroyed, so both are checked before
// the cast.
void TellPage(int index) {
    vh::Window* dialog = vh::framework::g_modelessDialog;
    if (dialog && !dialog->IsDestroyed() && dialog->Kind() == vh::WindowKind::Dialog)
        static_cast<vh::Dialog*>(dialog)->Dispatch(WM_COMMAND, kSoilChosenCommand, index);
}

}  // namespace

vh::framework::ProjectLabelFieldSource SlopeContourProjectFields() {
    vh::framework::ProjectLabelFieldSource source;
    source.field = ProjectField;
    source.separatorId = kProjectSeparator;
    source.pageDialogId = kProjectPageDialog;
    return source;
}

const std::vector<unsigned>& SlopeContourCustomisableLabelIds() {
    // The place in the list is what counts, so ids must not be inserted, removed or sorted (481
    // stands before 480 on purpose of place). The eight zeros hold their places too: without them
    // 805 would slip from the sixtieth place to the fifty-second.
    static const std::vector<unsigned> ids = {
        470,  471,  472,  473, 474, 475,  476, 477,  478,  479,  481,  480,  612,  613,  614,
        615,  616,  617,  618, 619, 620,  621, 622,  623,  624,  625,  626,  627,  628,  629,
        630,  631,  632,  633, 636, 637,  638, 640,  641,  642,  643,  644,  645,  646,  647,
        648,  649,  650,  651, 652, 1524, 0,   0,    0,    0,    0,    0,    0,    0,    805,
        806,  807,  808,  809, 810, 811,  812, 813,  814,  815,  1527, 5543, 5544, 5545, 5549,
        5546, 5547, 5548, 634, 635, 639,  653, 2081, 2082, 2083, 2084, 2085, 2086, 1525};
    return ids;
}

void InstallSlopeContourLabels(SlopeContourTraits& traits) {
    // Kept as a bare pointer, so the traits must outlive every label and callback installed here.
    g_labels.traits = &traits;
    vh::framework::g_customLabelStrings.SetCustomisableIds(SlopeContourCustomisableLabelIds());
    vh::framework::SetProjectLabelFieldSource(SlopeContourProjectFields());
    // The label keeps working when another problem is opened, because the traits assign new
    // contents to the same problem object and its address stays the same.
    g_labels.probabilityLabel = ProbabilityLabel(&traits.Problem());

    auto soil = std::make_shared<SoilLabelProgram>();
    soil->captions = &kContourSoilCaptions;
    soil->separatorId = kSoilSeparator;
    soil->problem = ShownData;
    soil->soilChosenCommand = kSoilChosenCommand;
    soil->placing = Placing;
    soil->soilAt = SoilAt;
    soil->markSoil = MarkShownSoil;
    soil->tellPage = TellPage;
    g_labels.soilLabel = SoilPropertyLabel(soil);
    // The tab's label and the labels read from a drawing file share this one program, so both use
    // the same captions and callbacks.
    traits.SetSoilLabelProgram(soil);

    vh::framework::SetTextDialogTabs({kTextTab,
                                      {{kProjectTab, &g_labels.projectLabel},
                                       {kSoilTab, &g_labels.soilLabel, kSoilPickPrompt},
                                       {kProbabilityTab, &g_labels.probabilityLabel}}});
}

}  // namespace vh::slope
