/*
 * Connects the framework's project label and the soil-property label to the slope problem being
 * edited. The label callbacks are plain functions without a problem argument, so they reach it
 * through one shared pointer, g_labels.problem. InstallSlopeDefineLabels must set that pointer
 * before the labels can show real data, and ForgetSlopeDefineLabelsProblem must clear it before
 * the problem is destroyed. In between, the callbacks read the live problem on each call.
 */
#include "slope/define/shell/slope_labels.h"

#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/text_dialog.h"
#include "framework/core/data_file_path.h"
#include "framework/labels/custom_label_strings.h"
#include "framework/labels/project_label.h"
#include "framework/page/page_state.h"
#include "platform/ui/dialog.h"
#include "slope/define/shell/slope_modes.h"
#include "slope/files/drawing_file.h"
#include "slope/files/slope_project_fields.h"
#include "slope/files/soil_property_label.h"
#include "slope/files/soil_region.h"

namespace vh::slope {

namespace {

constexpr unsigned kProjectSeparator = 3617;
constexpr unsigned kSoilSeparator = 3600;
constexpr int kSoilChosenCommand = 612;
constexpr int kTextTab = 3601;
constexpr int kSoilTab = 3602;
constexpr int kSoilPickPrompt = 1227;
constexpr int kProjectTab = 3616;

// The labels' fields read the problem the program installed them with; none until then.
struct DefineLabelsState {
    SlopeProblem* problem = nullptr;
};
DefineLabelsState g_labels;

SlopeProblem& CurrentSlopeProblem() {
    // One empty problem lasting for the whole run, so the reference returned stays valid even when
    // nothing is installed.
    static SlopeProblem none;
    return g_labels.problem ? *g_labels.problem : none;
}

bool ProjectField(int n, vh::framework::ProjectLabelField& out) {
    return SlopeProjectField(CurrentSlopeProblem(), vh::framework::g_dataFilePath, n, out,
                             kDefineProjectFieldIds);
}

const SlopeProblem& Problem() {
    return CurrentSlopeProblem();
}

bool Placing() {
    return vh::framework::g_currentMode == kModeSketchText;
}

int SoilAt(double x, double y) {
    return FindSoilRegionAt(CurrentSlopeProblem(), x, y, false);
}

void MarkSoil(int index) {
    MarkLabelSoil(CurrentSlopeProblem(), index);
}

void TellPage(int index) {
    vh::Window* dialog = vh::framework::g_modelessDialog;
    // The window's kind is checked before the cast, because the modeless window need not be a
    // dialog. With none open, or one already destroyed, the chosen soil is simply not reported.
    if (dialog && !dialog->IsDestroyed() && dialog->Kind() == vh::WindowKind::Dialog)
        static_cast<vh::Dialog*>(dialog)->Dispatch(WM_COMMAND, kSoilChosenCommand, index);
}

}  // namespace

void ForgetSlopeDefineLabelsProblem(const SlopeProblem& problem) {
    // Comparing addresses lets an old program leave after a new one has installed its problem: the
    // new pointer then differs and is kept.
    if (g_labels.problem == &problem) g_labels.problem = nullptr;
}

void InstallSlopeDefineLabels(SlopeDefineLabels& labels, SlopeProblem& problem) {
    g_labels.problem = &problem;
    vh::framework::g_customLabelStrings.SetCustomisableIds(SlopeCustomisableLabelIds());
    vh::framework::ProjectLabelFieldSource project;
    project.field = ProjectField;
    project.separatorId = kProjectSeparator;
    vh::framework::SetProjectLabelFieldSource(project);

    // The program is filled in while still writable, then shared as const: labels.soilProgram and
    // the label built from it use the same object.
    auto soil = std::make_shared<SoilLabelProgram>();
    soil->captions = &kDefineSoilCaptions;
    soil->separatorId = kSoilSeparator;
    soil->problem = Problem;
    soil->soilChosenCommand = kSoilChosenCommand;
    soil->placing = Placing;
    soil->soilAt = SoilAt;
    soil->markSoil = MarkSoil;
    soil->tellPage = TellPage;
    labels.soilProgram = soil;
    labels.soil = SoilPropertyLabel(soil);

    // The tabs receive the addresses of members of `labels`, so that object must neither move nor
    // go away while the tabs are in use.
    vh::framework::SetTextDialogTabs(
        {kTextTab, {{kProjectTab, &labels.project}, {kSoilTab, &labels.soil, kSoilPickPrompt}}});
}

}  // namespace vh::slope
