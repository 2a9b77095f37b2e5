/*
 * Connects two picking modes of the drawing, one for points and one for soils, to the information
 * dialog. Installing sets the dialog's design and hooks and registers a tool for each mode; a
 * start command then chooses the mode and opens the dialog. A click finds the object, moves the
 * highlight to it and hands its slot to the dialog, and the end hook returns through the same
 * functions with select 0. The marks shared by these steps remember which record to unhighlight
 * next.
 */
#include "slope/define/information/slope_information_tools.h"

#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_mouse.h"
#include "framework/information/information_state.h"
#include "platform/ui/messages.h"
#include "slope/define/drawing/slope_view_state.h"
#include "slope/define/geometry/point_editing.h"
#include "slope/define/information/information_pages.h"
#include "slope/files/slope_problem.h"
#include "slope/files/slope_view_flags.h"
#include "slope/files/soil_region.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kPointKind = 0;
constexpr int kSoilKind = 1;
constexpr int kAllSoilsButton = 520;

// The objects the tools have marked, each a 0-based slot or -1 for none; installing the tools starts
// with none.
struct InformationMarks {
    int shownPoint = -1;
    int shownSoil = -1;
};
InformationMarks g_marks;

void ClearPointMark(SlopeProblem& problem) {
    // The table may have become shorter since the mark was set, so the slot is checked against the
    // present count. The mark is forgotten either way.
    if (g_marks.shownPoint >= 0 && g_marks.shownPoint < problem.points.Count())
        problem.points.Slots()[static_cast<std::size_t>(g_marks.shownPoint)].highlight = 0;
    g_marks.shownPoint = -1;
}

void ClearSoilMark(SlopeProblem& problem) {
    if (g_marks.shownSoil >= 0 && g_marks.shownSoil < problem.lines.Count())
        problem.lines.Slots()[static_cast<std::size_t>(g_marks.shownSoil)].highlight = 0;
    g_marks.shownSoil = -1;
}

// Soils are counted by line slots, because a soil is picked and marked through its line. A kind
// that is neither point nor soil has no objects.
int ObjectCount(const SlopeProblem& problem, int kind) {
    return kind == kPointKind ? problem.points.Count() : kind == kSoilKind ? problem.lines.Count() : 0;
}

// The dialog opens over marks another tool may have left.
void ClearMarks(SlopeProblem& problem, int kind) {
    if (kind == kPointKind)
        for (SlopePointRecord& p : problem.points.Slots()) p.highlight = 0;
    if (kind == kSoilKind)
        for (LineRecord& l : problem.lines.Slots()) l.highlight = 0;
    RepaintView();
}

void EndShowing(SlopeProblem& problem, int kind) {
    // With select 0 the coordinates are not used, so zeros will do.
    if (kind == kPointKind) ShowPointInformation(problem, 0, 0, 0);
    if (kind == kSoilKind) ShowSoilInformation(problem, 0, 0, 0);
}

void Start(int mode, int kind) {
    int shown[2] = {kind == kPointKind ? kViewPoints : kViewSoilLines, kViewPoints};
    // The second entry, points, counts only for the soil tool and only while soil lines are not
    // yet shown.
    const int count = kind == kPointKind || SlopeFlagShown(kViewSoilLines) ? 1 : 2;
    if (!ChooseToolMode(mode, shown, count)) return;
    // A mode without its dialog would have nowhere to list a pick, so it is ended at once.
    if (!OpenInformationDialog(g_viewWindow, mode)) EndModeAndReleaseCapture();
}

}  // namespace

void InstallSlopeInformationTools(SlopeProblem& problem) {
    // Slots marked earlier may not match the problem now installed.
    g_marks = InformationMarks{};
    InformationDialogDesign design;
    design.kinds[kPointKind] = {kModePointInformation, 1653, 440, 3080};
    design.kinds[kSoilKind] = {kModeSoilInformation, 1652, 470, 3174};
    design.kinds[2] = {};
    design.listTabStop = 90;
    design.allButton = kAllSoilsButton;
    design.allKind = kSoilKind;
    SetInformationDialogDesign(design);
    // The hooks and the tools below keep a reference to the problem, so it must outlive them.
    SetInformationToolHooks({[&problem](int kind) { return ObjectCount(problem, kind); },
                             [&problem](int kind) { ClearMarks(problem, kind); },
                             [&problem](int kind) { EndShowing(problem, kind); }});
    for (const auto& [mode, prompt] :
         {std::pair{kModePointInformation, 1650}, {kModeSoilInformation, 1651}}) {
        ModeTool tool;
        tool.promptId = prompt;
        tool.cursor = IDC_CROSS;
        // The mode is copied into the handler, which is called long after this loop has ended.
        tool.buttonDown = [mode = mode, &problem](unsigned) {
            if (mode == kModePointInformation)
                ShowPointInformation(problem, 1, g_pointerWorldRaw[0], g_pointerWorldRaw[1]);
            else
                ShowSoilInformation(problem, 1, g_pointerWorldRaw[0], g_pointerWorldRaw[1]);
        };
        tool.end = [] {
            CloseInformationDialog();
            return false;
        };
        RegisterModeTool(mode, std::move(tool));
    }
}

vh::framework::InformationPage SlopeInformationPage(const SlopeProblem& problem, int kind, int index) {
    // A kind other than the point's gives a soil page; index -1 passes through and selects all
    // soils.
    return kind == kPointKind ? PointInformationPage(problem, index) : SoilInformationPage(problem, index);
}

void StartPointInformation() {
    Start(kModePointInformation, kPointKind);
}

void StartSoilInformation() {
    Start(kModeSoilInformation, kSoilKind);
}

int ShowPointInformation(SlopeProblem& problem, int select, double x, double y) {
    if (select) {
        const int n = FindPointNear(problem, x, y);
        // A click that finds no point leaves the present mark and page alone.
        if (n == 0) return 1;
        // The old mark goes first. Clearing it after setting the new one would remove the
        // highlight when the same point is clicked again.
        ClearPointMark(problem);
        // Point numbers start at 1, dialog indices and marks at 0: point 7 is passed on as 6.
        ShowInInformationDialog(kPointKind, n - 1);
        problem.points.Slot(n).highlight = 1;
        g_marks.shownPoint = n - 1;
    } else {
        ClearPointMark(problem);
    }
    RepaintView();
    return 1;
}

int ShowSoilInformation(SlopeProblem& problem, int select, double x, double y) {
    if (select) {
        // Unlike the point search this gives a 0-based slot, with -1 for none. It may move x and
        // y, which here are this function's own copies.
        const int i = FindSoilRegionAt(problem, x, y, true);
        if (i < 0) return 1;
        ClearSoilMark(problem);
        ShowInInformationDialog(kSoilKind, i);
        problem.lines.Slots()[static_cast<std::size_t>(i)].highlight = 1;
        g_marks.shownSoil = i;
    } else {
        ClearSoilMark(problem);
    }
    RepaintView();
    return 1;
}

}  // namespace vh::slope
