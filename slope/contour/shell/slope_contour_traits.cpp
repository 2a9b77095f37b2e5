/*
 * Answers the shared CONTOUR shell for the slope program: commands and their states, view flags,
 * drawing, help topics and the opening of problems. The answers work on problem_, which is emptied
 * and refilled in place because labels and mouse tools are set up with its address. A command
 * enters through RouteViewCommand, is handled in RouteCommand or handed to the shared router, and
 * afterwards the Method bar and whatever follows the viewed slot are brought into line. Opening
 * resets problem_ and stored_, fills them, and empties the problem again if the opening does not
 * succeed.
 */
#include "slope/contour/shell/slope_contour_traits.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "contourcore/help/result_help_contexts.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/shell/result_command_router.h"
#include "contourcore/shell/result_command_state.h"
#include "contourcore/shell/result_commands.h"
#include "contourcore/shell/result_shell_services.h"
#include "framework/app/app_windows.h"
#include "framework/app/bar_hiding.h"
#include "framework/app/frame_commands.h"
#include "framework/app/frame_window.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_mouse.h"
#include "framework/core/data_file_path.h"
#include "framework/labels/custom_label_strings.h"
#include "framework/page/output_kind.h"
#include "framework/pictures/picture_list.h"
#include "platform/base/string_table.h"
#include "platform/ui/control.h"
#include "platform/ui/window.h"
#include "slope/contour/display_settings.h"
#include "slope/contour/draw/slope_result_drawing.h"
#include "slope/contour/draw/slope_result_extents.h"
#include "slope/contour/shell/draw_contours_dialog.h"
#include "slope/contour/shell/draw_probability_dialog.h"
#include "slope/contour/shell/draw_slice_graph_dialog.h"
#include "slope/contour/shell/draw_slip_surfaces_dialog.h"
#include "slope/contour/shell/factor_contour_labels.h"
#include "slope/contour/shell/slice_forces_tool.h"
#include "slope/contour/shell/slip_surfaces_mode.h"
#include "slope/contour/shell/slope_contour_labels.h"
#include "slope/contour/shell/slope_default_settings.h"
#include "slope/contour/shell/slope_graph_texts.h"
#include "slope/contour/shell/slope_information_tool.h"
#include "slope/contour/shell/slope_open_hooks.h"
#include "slope/contour/shell/slope_preferences_dialog.h"
#include "slope/contour/shell/view_method_dialog.h"
#include "slope/contour/shell/view_preferences_bar.h"
#include "slope/contour/shell/viewed_method.h"
#include "slope/files/drawing_file.h"

using namespace vh::contourcore;

namespace vh::slope {

namespace {

constexpr int kMethodBar = 2075;
constexpr int kPromptContourLabels = 1180;

constexpr ResultViewFlag Flag(int flag) {
    return static_cast<ResultViewFlag>(flag);
}

// A plain toggle has no partner flag, so its own flag fills the fourth place as well.
constexpr ResultViewToggle Plain(int command, int flag) {
    return {command, Flag(flag), ToggleRule::Plain, Flag(flag)};
}

// Points and numbers name each other as partners and have rules of their own; the other toggles
// act on one flag. kResultMethodPlace has no row because it holds a list place and not an on/off
// state, which leaves twenty rows for the twenty-one flags.
constexpr ResultViewToggle kSlopeViewToggles[] = {
    {285, Flag(kResultPoints), ToggleRule::Objects, Flag(kResultNumbers)},
    Plain(287, kResultLines),
    {4050, Flag(kResultNumbers), ToggleRule::Numbers, Flag(kResultPoints)},
    Plain(4062, kResultMesh),
    Plain(290, kResultSoilColours),
    Plain(4059, kResultCentres),
    Plain(4060, kResultSurfaceShading),
    Plain(4061, kResultSlices),
    Plain(298, kResultContours),
    Plain(4058, kResultAllFactors),
    Plain(4051, kResultPorePressure),
    Plain(4052, kResultAnchorLoads),
    Plain(4053, kResultLineLoads),
    Plain(4054, kResultPressureLines),
    Plain(4055, kResultPressureShading),
    Plain(4056, kResultCrackLine),
    Plain(4057, kResultCrackShading),
    Plain(292, kResultSketch),
    Plain(293, kResultAxes),
    Plain(311, kResultPictures),
};

// Where the program's help topics differ from the shared CONTOUR programs'.
// The mode prompts among them: F1 while a tool is active shows the tool's topic.
constexpr HelpContextRange kToolBarDifferences[] = {
    {2011, 2011, 32200}, {285, 293, 32300},     {298, 298, 32300},   {311, 311, 32300},   {4050, 4062, 32300},
    {2075, 2077, 32600}, {40007, 40007, 32200}, {177, 177, 11803},   {178, 178, 11114},   {179, 180, 11803},
    {1250, 1250, 11104}, {4016, 4016, 31402},   {4032, 4034, 31503}, {1410, 1410, 31403}, {1411, 1411, 31404},
};

// Null when there is no frame, no such child, or the child is a plain window, which must not be
// cast to a control. Callers have to test the result.
vh::Control* MethodCombo() {
    vh::Window* w =
        vh::framework::g_frameWindow ? vh::framework::g_frameWindow->Child(kCmdMethodCombo) : nullptr;
    return w && w->Kind() != vh::WindowKind::Plain ? static_cast<vh::Control*>(w) : nullptr;
}

// The Method bar's list follows the analysis method of the problem shown, its selection the viewed slot.
struct MethodComboState {
    // The analysis method whose names the combo holds, 0 for an emptied list, and -1 before
    // anything was listed. As -1 differs from 0, the first pass resets the combo even when no
    // problem is open.
    int listedMethod = -1;
};
MethodComboState& ComboState() {
    static MethodComboState state;
    return state;
}

// Without a problem the list is empty. The drawing file keeps the viewed method's place in the list.
void SynchroniseMethodCombo(const SlopeResultProblem& problem) {
    // Entries count from 0 and the stored place from 1, so entry 2 is kept as 3. This comes before
    // the combo is looked up, so the flag is right even without a Method bar. With no centres the
    // flag keeps its former value.
    if (!problem.surfaces.centres.empty())
        g_resultSettings.viewFlags[kResultMethodPlace] =
            MethodEntryOfSlot(problem.data.settings.method, problem.viewedSlot) + 1;
    vh::Control* combo = MethodCombo();
    if (!combo) return;
    const AnalysisMethod method = problem.data.settings.method;
    const int listed = problem.surfaces.centres.empty() ? 0 : static_cast<int>(method);
    // This runs after every command, so the list is rebuilt only when the analysis method changes
    // or a problem comes or goes; otherwise only the selection may need to move.
    if (ComboState().listedMethod != listed) {
        ComboState().listedMethod = listed;
        combo->ResetContent();
        if (listed == 0) return;
        for (const MethodEntry& entry : MethodListEntries(method)) {
            const std::string name = vh::LoadResString(entry.nameId);
            if (!name.empty()) combo->AddString(name);
        }
    }
    const int entry = MethodEntryOfSlot(method, problem.viewedSlot);
    if (combo->CurSel() != entry) combo->SetCurSel(entry);
}

}  // namespace

// The shared shell and the labels both keep the address of `traits`, so it must outlive them.
void InstallSlopeContourProduct(SlopeContourTraits& traits) {
    SetResultProductTraits(&traits);
    // The user's captions are placed as the DEFINE program places them, so that a caption renamed there
    // reads here.
    InstallSlopeContourLabels(traits);
    vh::framework::AddProgramToolBar(kMethodBar);
    InstallSlopeGraphTexts();
}

int SlopeContourTraits::ViewFlagCount() const {
    return kSlopeResultViewFlagCount;
}

// The order of the first list is the file format: the digit at a place belongs to the flag listed
// there. The two numberings differ, for example place 5 is kResultSketch, flag 6, and place 7 is
// kResultMethodPlace, flag 5. ResetViewFlags and the default settings use the same list, so moving
// an entry changes all of them together.
ResultDrawingViewFlags SlopeContourTraits::DrawingFileViewFlags() const {
    // The VIEW line's twenty places; the pictures flag is kept apart from it.
    return {{kResultLines,          kResultCentres,      kResultContours,      kResultAllFactors,
             kResultSketch,         kResultAxes,         kResultMethodPlace,   kResultPorePressure,
             kResultSurfaceShading, kResultSoilColours,  kResultLineLoads,     kResultSlices,
             kResultPoints,         kResultNumbers,      kResultPressureLines, kResultPressureShading,
             kResultCrackLine,      kResultCrackShading, kResultAnchorLoads,   kResultMesh},
            // A shorter VIEW line of an older file shows these; the points, numbers and mesh stay hidden.
            {kResultPressureLines, kResultPressureShading, kResultCrackLine, kResultCrackShading,
             kResultAnchorLoads},
            // One digit a flag.
            1,
            {}};
}

// The sections get the soil label program that InstallSlopeContourLabels has set; until then
// soilLabels_ is null.
std::unique_ptr<ResultDrawingSections> SlopeContourTraits::DrawingSections() {
    return MakeSlopeDrawingSections(problem_, stored_, soilLabels_);
}

std::span<const ResultViewToggle> SlopeContourTraits::ViewToggles() const {
    return kSlopeViewToggles;
}

// Works in drawing-file places and converts to flag numbers at the end. The two crack flags are
// copied from `before` ahead of the reset, so that ResetSlopeDisplaySettings starts from what was
// shown; the other settings start from their defaults.
void SlopeContourTraits::ResetViewFlags(const std::int32_t* before, std::int32_t* flags) const {
    const std::vector<int> order = DrawingFileViewFlags().order;
    SlopeDisplaySettings settings;
    settings.view[kViewTensionLine] = before[kResultCrackLine];
    settings.view[kViewTensionShading] = before[kResultCrackShading];
    ResetSlopeDisplaySettings(settings);
    // Places count from 1 and `order` from 0: place 5 reads order[4], which is kResultSketch, so
    // flags[6] takes settings.view[5]. The pictures flag has no place in the order and is set
    // after the loop.
    for (int place = 1; place <= kSlopeViewPlaces; ++place)
        flags[order[static_cast<std::size_t>(place - 1)]] = settings.view[static_cast<std::size_t>(place)];
    flags[kResultPictures] = settings.pictures;
}

// Reading and writing the defaults pass the same flag order and the same separate pictures flag;
// they must stay alike for written settings to come back to the right flags.
int SlopeContourTraits::ReadOwnDefaultSettings() {
    return ReadSlopeUserDefaults({DrawingFileViewFlags().order, kResultPictures});
}

int SlopeContourTraits::WriteOwnDefaultSettings() {
    return WriteSlopeUserDefaults({DrawingFileViewFlags().order, kResultPictures});
}

// ViewMethodSlot tells whether the slot changed, so choosing the method already shown causes no
// repaint or dialog refresh. The Method bar is not touched here: RouteViewCommand brings it into
// line once the command is done.
void SlopeContourTraits::ApplyDefaultMethod() {
    if (ViewMethodSlot(problem_, DefaultViewedSlot(problem_.data.settings.method))) {
        vh::framework::RepaintView();
        RefreshDrawSlipSurfacesDialog();
        RefreshDrawProbabilityDialog();
    }
}

// Takes a list entry, which is translated to a slot through the method list. The range check also
// turns away a negative entry, such as a combo without a selection gives.
void SlopeContourTraits::ApplyMethodEntry(int entry) {
    const std::vector<MethodEntry> entries = MethodListEntries(problem_.data.settings.method);
    if (entry < 0 || entry >= static_cast<int>(entries.size())) return;
    if (ViewMethodSlot(problem_, entries[static_cast<std::size_t>(entry)].slot)) {
        vh::framework::RepaintView();
        RefreshDrawSlipSurfacesDialog();
        RefreshDrawProbabilityDialog();
    }
}

// The slot is noted before the command and compared after it, so a change of method is followed up
// in one place, whether it came from the combo, Default Method, the View Method dialog or the
// opening of another problem.
bool SlopeContourTraits::RouteViewCommand(int commandId) {
    const int slot = problem_.viewedSlot;
    const bool routed = RouteCommand(commandId);
    // Every command may have opened, emptied or switched the problem.
    SynchroniseMethodCombo(problem_);
    if (problem_.viewedSlot != slot) FollowViewedMethod(problem_);
    return routed;
}

// Works out the hidden buttons afresh from the problem and from whether a result file is open.
// OpenProblem calls it too, since a reload does not pass through a command.
void SlopeContourTraits::UpdateToolBarButtons() {
    vh::framework::ShowBarButtonsBut(
        vh::framework::g_frameWindow, vh::framework::kBarViewPreferences,
        HiddenViewPreferencesButtons(problem_, vh::contourcore::HasResultDataFile()));
}

bool SlopeContourTraits::RouteCommand(int commandId) {
    switch (commandId) {
        // The two picture numbers cross over here: this program's Import Picture is passed on
        // under the shared number, while the shared number itself opens Draw Probability below. It
        // must go straight to RouteResultCommand, because RouteCommand would take the shared
        // number for Draw Probability. GetCommandState makes the same exchange.
        case kCmdSlopeImportPicture:
            return RouteResultCommand(kCmdImportPicture);
        case kCmdDefaultMethod:
            ApplyDefaultMethod();
            return true;
        case kCmdViewMethod:
            // The current tool is ended first, and the idle updates are run by hand so that the
            // frame already shows it as ended while the dialog is open.
            vh::framework::EndModeAndReleaseCapture();
            RunResultIdleUpdates();
            RunViewMethodDialog(vh::framework::g_viewWindow, problem_);
            return true;
        case kCmdMethodCombo:
            // Counts as handled even without a combo, so the number does not go on to the shared
            // router.
            if (vh::Control* combo = MethodCombo()) ApplyMethodEntry(combo->CurSel());
            return true;
        case kCmdImportPicture:  // the shared number of Import Picture is this program's Draw Probability
            RunDrawProbability(vh::framework::g_viewWindow, problem_);
            RunResultIdleUpdates();
            return true;
        case kCmdDrawContours: {
            // The mode lasts while the dialog is open, so that the status bar says what it is for.
            const int shown[] = {kResultContours};
            vh::framework::ChooseToolMode(kModeDrawContours, shown, 1);
            RunResultIdleUpdates();
            RunDrawContoursDialog(vh::framework::g_viewWindow, problem_);
            // The mode was only there for the dialog, so it ends as soon as the dialog returns,
            // and a second round of idle updates shows that.
            vh::framework::EndModeAndReleaseCapture();
            RunResultIdleUpdates();
            return true;
        }
        // Unlike Draw Contours, this mode stays on after the command returns and waits for clicks,
        // which the tool set up in RegisterProductModeTools handles.
        case kCmdContourLabels: {
            const int shown[] = {kResultContours};
            vh::framework::ChooseToolMode(kModeContourLabels, shown, 1);
            return true;
        }
        case kCmdDrawSlipSurfaces:
            ChooseSlipSurfacesMode(problem_);
            return true;
        case kCmdSliceForces:
            ChooseSliceForcesMode(problem_);
            return true;
        case kCmdPointInformation:
            ChooseSlopeInformationMode(problem_, kModePointInformation);
            return true;
        case kCmdSoilProperties:
            ChooseSlopeInformationMode(problem_, kModeSoilProperties);
            return true;
        case kCmdPreferences:  // the menu's and the View Preferences bar's last button
            vh::framework::EndModeAndReleaseCapture();
            RunResultIdleUpdates();
            RunSlopePreferencesDialog(vh::framework::g_viewWindow, problem_,
                                      vh::contourcore::HasResultDataFile());
            return true;
        case kCmdGraph:
            RunDrawSliceGraph(vh::framework::g_viewWindow, problem_);
            RunResultIdleUpdates();
            return true;
        default:
            return RouteResultCommand(commandId);
    }
}

// `checked` is cleared once for all cases, so commands that are never ticked need not set it.
// `enabled` has no such default: each case must set it or leave it to the shared answer.
bool SlopeContourTraits::GetCommandState(int commandId, bool& enabled, bool& checked) const {
    checked = false;
    switch (commandId) {
        case kCmdSlopeImportPicture:
            return GetResultCommandState(kCmdImportPicture, enabled, checked);
        case kCmdDefaultMethod:
        case kCmdViewMethod:
            enabled = true;
            return true;
        case kCmdMethodCombo:
            enabled = true;
            return true;
        case kCmdDrawContours:
            // Contours are drawn over a grid of centres, so both the grid option and the minima at
            // its centres are needed.
            enabled = problem_.data.settings.slipOption == SlipSurfaceOption::GridAndRadius &&
                      !problem_.centreMinima.empty();
            checked = vh::framework::g_currentMode == kModeDrawContours;
            return true;
        case kCmdContourLabels:
            // One set with lines in it is enough. The list may hold sets that are all empty, so
            // its own size would not tell whether there is a contour to label.
            enabled = std::any_of(problem_.contours.begin(), problem_.contours.end(),
                                  [](const vh::contourcore::ContourLineSet& s) { return !s.empty(); });
            checked = vh::framework::IsModeActive(kModeContourLabels);
            return true;
        case kCmdModifyObjects:
            // Imported pictures shown are objects to modify as well.
            GetResultCommandState(commandId, enabled, checked);
            // Pictures can only add to the shared answer, never take it back. They count when a
            // result file is open, the pictures flag is on and the picture list holds more than
            // one entry.
            enabled = enabled ||
                      (vh::contourcore::HasResultDataFile() && g_resultSettings.viewFlags[kResultPictures] &&
                       vh::framework::g_pictures.size() > 1);
            return true;
        case kCmdImportPicture:  // Draw Probability
            enabled = vh::contourcore::HasResultDataFile() && problem_.probabilityAvailable;
            checked = vh::framework::g_currentMode == kModeDrawProbability;
            return true;
        case kCmdGraph:
            enabled = vh::contourcore::HasResultDataFile() && problem_.forcesAvailable;
            checked = vh::framework::g_currentMode == kModeGraphNodes;
            return true;
        case kCmdDrawSlipSurfaces:
            enabled = vh::contourcore::HasResultDataFile() && !problem_.surfaces.surfaces.empty();
            checked = vh::framework::IsModeActive(kModeSlipSurfaces);
            return true;
        case kCmdSliceForces:
            enabled = vh::contourcore::HasResultDataFile() && SliceForcesOffered(problem_);
            checked = vh::framework::IsModeActive(kModeSliceForces);
            return true;
        case kCmdPointInformation:
        case kCmdSoilProperties:
            enabled = vh::contourcore::HasResultDataFile();
            // The two commands share their condition, and the id picks which mode decides the
            // tick.
            checked = vh::framework::IsModeActive(commandId == kCmdPointInformation ? kModePointInformation
                                                                                    : kModeSoilProperties);
            return true;
        default:
            return GetResultCommandState(commandId, enabled, checked);
    }
}

std::string SlopeContourTraits::GetAnalysisPaneText() const {
    return {};
}

int SlopeContourTraits::GetCommandHelpContext(int commandId) const {
    return GetResultCommandHelpContext(commandId, kToolBarDifferences);
}

int SlopeContourTraits::GetDialogHelpContext(int helpId) const {
    // A row gives the first id, the last id and the topic: {2032, 2034, 31504} sends 2032, 2033
    // and 2034 to topic 31504.
    static constexpr HelpContextRange kDialogDifferences[] = {
        {1000, 1000, 11108}, {2032, 2034, 31504},   {2043, 2043, 31405},   {2050, 2050, 31401},
        {2051, 2051, 31503}, {31405, 31405, 31402}, {31408, 31408, 31405}, {31410, 31410, 31505}};
    return GetResultDialogHelpContext(helpId, kDialogDifferences);
}

int SlopeContourTraits::GetToolBarHelpContext(int id) const {
    return GetResultToolBarHelpContext(id, kToolBarDifferences);
}

PicturePromptIds SlopeContourTraits::PicturePrompts() const {
    // The order is by position in PicturePromptIds and not by number, so it must not be sorted.
    // The same four ids have topics in kToolBarDifferences, which must be kept in step when a
    // prompt changes.
    return PicturePromptIds{178, 180, 179, 177};
}

std::string SlopeContourTraits::HelpFolderName() const {
    return "bravik";
}

// Reads the global flags at each call, so that drawing, the test for visible objects and the
// extents all go by the same switches. A nonzero flag counts as on. kResultMethodPlace is left out
// because its value is a place in the method list.
SlopeDrawItems SlopeDrawItemsOfViewFlags() {
    const auto on = [](int flag) { return g_resultSettings.viewFlags[flag] != 0; };
    SlopeDrawItems items;
    items.points = on(kResultPoints);
    items.lines = on(kResultLines);
    items.numbers = on(kResultNumbers);
    items.mesh = on(kResultMesh);
    items.soilColours = on(kResultSoilColours);
    items.centres = on(kResultCentres);
    items.surfaceColour = on(kResultSurfaceShading);
    items.slices = on(kResultSlices);
    items.contours = on(kResultContours);
    items.allFactors = on(kResultAllFactors);
    items.porePressure = on(kResultPorePressure);
    items.lineLoads = on(kResultLineLoads);
    items.anchorLoads = on(kResultAnchorLoads);
    items.pressureLines = on(kResultPressureLines);
    items.pressureShading = on(kResultPressureShading);
    items.crackLine = on(kResultCrackLine);
    items.crackShading = on(kResultCrackShading);
    items.sketch = on(kResultSketch);
    items.axes = on(kResultAxes);
    items.pictures = on(kResultPictures);
    return items;
}

void SlopeContourTraits::DrawProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewFlag) {
    SlopeDrawTarget target;
    target.pageFlag = viewFlag;
    // The metafile export says what it records once, here; the drawing takes it as the target's property.
    target.windowsMetafile = vh::framework::g_recordingMetafile != 0;
    // A slice or soil is marked only while its tool is active. Otherwise 0 is passed for the
    // slice, so one chosen earlier does not stay marked after the tool has ended.
    target.selectedSlice = vh::framework::IsModeActive(kModeSliceForces) ? SelectedSlice() : 0;
    target.highlightSoils = vh::framework::IsModeActive(kModeSoilProperties);
    DrawSlopeResults(dc, clip, problem_, SlopeDrawItemsOfViewFlags(), target);
}

// The click handler captures `this` and the other tools are given problem_, so the traits must
// outlive the registered tools. Registering once is enough for all problems, as problem_ is
// refilled in place.
void SlopeContourTraits::RegisterProductModeTools() {
    vh::framework::ModeTool labels;
    labels.promptId = kPromptContourLabels;
    labels.cursor = IDC_CROSS;
    labels.buttonDown = [this](unsigned) {
        bool changed = false;
        vh::Rect repaint;
        // The label is looked for at the pointer's raw world position. A false result ends the
        // tool; true with `changed` still false leaves the tool on and the document untouched.
        if (!ToggleFactorContourLabel(problem_, vh::framework::g_pointerWorldRaw[0],
                                      vh::framework::g_pointerWorldRaw[1], changed, repaint)) {
            vh::framework::EndModeAndReleaseCapture();
            return;
        }
        if (!changed) return;
        g_resultProblem.document.modified = 1;
        // A rectangle with some width or height limits the repaint to the label's surroundings. If
        // it is still all zeros, null is passed instead and the whole view is redrawn.
        const bool placed = repaint.right > repaint.left || repaint.bottom > repaint.top;
        vh::InvalidateRect(vh::framework::g_viewWindow, placed ? &repaint : nullptr);
    };
    vh::framework::RegisterModeTool(kModeContourLabels, std::move(labels));
    RegisterSlipSurfacesMode(problem_);
    RegisterSliceForcesMode(problem_);
    RegisterSlopeInformationModes(problem_);
    RegisterDrawSliceGraphMode();
    RegisterDrawProbabilityMode();
}

bool SlopeContourTraits::AnyVisibleProductObjects() {
    return AnyVisibleSlopeObjects(problem_, SlopeDrawItemsOfViewFlags());
}

vh::framework::ProjectLabelFieldSource SlopeContourTraits::ProjectLabelFields() const {
    return SlopeContourProjectFields();
}

// Uses the same items as DrawProblem, so the extents are collected with the switches the view is
// drawn with.
void SlopeContourTraits::CollectProductObjectsExtents(float box[4]) {
    CollectSlopeObjectsExtents(problem_, SlopeDrawItemsOfViewFlags(), box);
}

// The second argument has no name because there is no earlier choice of steps to keep.
int SlopeContourTraits::ChooseSteps(ResultProblem& problem, bool) {
    // A slope problem has no steps to choose, but every open and reload starts from an empty drawing:
    // nothing of the problem shown before (its page, zoom, sketch, pictures) carries over to one that has
    // no drawing file of its own.
    return ResetBeforeSlopeOpen(problem);
}

void SlopeContourTraits::ResetProductProblem() {
    // The slice, point or soil shown belongs to the problem that goes.
    for (const int mode : {kModeSliceForces, kModePointInformation, kModeSoilProperties})
        if (vh::framework::IsModeActive(mode)) vh::framework::EndModeAndReleaseCapture();
    // The tools above are ended while the old data is still there. Assigning an empty problem,
    // instead of making a new object, keeps the address that labels and tools hold valid. The
    // stored factor contours belong to the same problem and go with it.
    problem_ = SlopeResultProblem{};
    stored_ = StoredFactorContours{};
}

// Resets first, so nothing of the former problem mixes with the one being read. Only a result of 1
// counts as opened; on any other the problem is emptied again, so that a partly read one is never
// shown. The buttons are updated in both cases, and the result goes back to the caller unchanged.
int SlopeContourTraits::OpenProblem(ResultProblem& shared, bool readOwnDrawingFile) {
    ResetProductProblem();
    const int opened = OpenSlopeResultProblem(shared, problem_, stored_, readOwnDrawingFile);
    if (opened != 1) problem_ = SlopeResultProblem{};
    // A reload after new results comes from no command: the bar follows the problem here.
    UpdateToolBarButtons();
    return opened;
}

}  // namespace vh::slope
