/*
 * Runs two dialogs that edit g_axisSettings. The Axes dialog loads flags and titles when it opens
 * and stores them on OK, without rebuilding anything itself. The Axis Size dialog edits copies in
 * g_axisWorking and recalculates the maximum each time an editable field loses the focus; its OK
 * validates both axes, stores the ranges, marks the drawing modified and rebuilds the axes. Cancel
 * in either dialog leaves the settings as they were.
 */
#include "framework/axes/axes_dialogs.h"

#include <string>

#include "framework/app/help.h"
#include "framework/axes/axis_settings.h"
#include "framework/axes/drawing_axes.h"
#include "framework/core/text_helpers.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/page/view_surface.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/base/text_characters.h"

namespace vh::framework {

namespace {

constexpr int kMsgNotReal = 1051;
constexpr int kMsgNotRealAboveZero = 1052;
constexpr int kMsgNotCount = 1055;
constexpr int kFieldMaxChars = 14;

// ---- Axes ---------------------------------------------------------------------------------------------

struct AxesFlag {
    int control;
    std::int32_t AxisSettings::*flag;
};
// Ties each check box to its setting by a pointer to member. Loading and storing both walk this
// table, so a row added here is served in both directions.
constexpr AxesFlag kAxesFlags[] = {
    {IDC_AXES_LEFT, &AxisSettings::leftAxis},       {IDC_AXES_RIGHT, &AxisSettings::rightAxis},
    {IDC_AXES_TOP, &AxisSettings::topAxis},         {IDC_AXES_BOTTOM, &AxisSettings::bottomAxis},
    {IDC_AXES_NUMBERS, &AxisSettings::axisNumbers},
};

AxesCommandIds g_axesCommands;
// WM_HELP does not carry the command that opened the dialog, so the topic is chosen at
// WM_INITDIALOG and kept here. The initial value is read from g_axesCommands, which therefore has
// to be defined first.
int g_axesHelpId = g_axesCommands.setAxesHelp;

// The title is cut before its blanks are trimmed, so one cut in the middle of a gap does not end
// in blanks.
std::string TitleOf(vh::Dialog& dialog, int id) {
    std::string title = vh::TruncateToCharacters(vh::GetDlgItemText(&dialog, id), kAxisTitleMaxChars);
    TrimTrailingBlanks(title);
    return title;
}

void ApplyAxes(vh::Dialog& dialog) {
    for (const AxesFlag& f : kAxesFlags)
        g_axisSettings.*f.flag = vh::IsDlgButtonChecked(&dialog, f.control) ? 1 : 0;
    SetAxisTitles(TitleOf(dialog, IDC_AXES_X_TITLE), TitleOf(dialog, IDC_AXES_Y_TITLE));
}

// ---- Axis Size ----------------------------------------------------------------------------------------

// One axis being edited: max follows from min, the increment size and the count.
struct AxisWorking {
    double min = 0;
    double max = 0;
    double increment = 0;
    int count = 0;
};

struct AxisFields {
    int min, max, increment, count;
};
constexpr AxisFields kAxisFields[2] = {
    {IDC_AXIS_X_MIN, IDC_AXIS_X_MAX, IDC_AXIS_X_INCREMENT, IDC_AXIS_X_COUNT},
    {IDC_AXIS_Y_MIN, IDC_AXIS_Y_MAX, IDC_AXIS_Y_INCREMENT, IDC_AXIS_Y_COUNT},
};

AxisWorking g_axisWorking[2];

// Works the increment out from the stored range: 0 to 10 in 5 steps gives 2. A count of 0, as in
// fresh settings, gives an increment of 0 instead of a division by zero.
AxisWorking WorkingOf(double min, double max, int count) {
    return AxisWorking{min, max, count != 0 ? (max - min) / count : 0, count};
}

// Values appear with five significant digits, and the fields are what gets read back later: 123456
// is shown as 1.2346e+05 and is read as 123460.
void ShowAxis(vh::Dialog& dialog, int axis) {
    const AxisFields& f = kAxisFields[axis];
    const AxisWorking& w = g_axisWorking[axis];
    vh::SetDlgItemText(&dialog, f.min, vh::Format("%1.5g", w.min));
    vh::SetDlgItemText(&dialog, f.max, vh::Format("%1.5g", w.max));
    vh::SetDlgItemText(&dialog, f.increment, vh::Format("%1.5g", w.increment));
    vh::SetDlgItemText(&dialog, f.count, vh::Format("%d", w.count));
}

std::string FieldText(vh::Dialog& dialog, int id) {
    std::string text = vh::GetDlgItemText(&dialog, id);
    // The cut leaves room for what ShowAxis writes: a long real such as -1.2346e-105 takes 12
    // characters.
    if (text.size() > kFieldMaxChars) text.resize(kFieldMaxChars);
    return text;
}

// Takes over only the field being left, without validating it, then derives the maximum and
// rewrites all four fields. With minimum 0 and increment 2, a count typed as 0 is raised to 1 and
// the maximum becomes 2.
void LeaveAxisField(vh::Dialog& dialog, int axis, int id) {
    const AxisFields& f = kAxisFields[axis];
    AxisWorking& w = g_axisWorking[axis];
    const std::string text = FieldText(dialog, id);
    if (id == f.min) w.min = ConvertDialogReal(text.c_str());
    if (id == f.increment) w.increment = ConvertDialogReal(text.c_str());
    if (id == f.count) w.count = std::max(1, std::atoi(text.c_str()));
    w.max = w.min + w.count * w.increment;
    ShowAxis(dialog, axis);
}

// A count is a number of ticks, numbers and segments to build: beyond the sketch's sane most it is
// refused like any other count that is not one.
int IsValidIncrementCount(const char* text, int mode) {
    // The integer check comes first, so the limit is compared only for text it has accepted.
    return IsValidInteger(text, mode) && std::atoi(text) <= kMaxSketchAxisIncrements ? 1 : 0;
}

// Stops at the first field refused, x before y. The maximum is not checked because it is
// calculated from the other three.
bool AxisFieldsValid(vh::Dialog& dialog) {
    for (const AxisFields& f : kAxisFields) {
        if (!ValidateDialogField(&dialog, f.min, IsValidReal, kAnyValue, kMsgNotReal) ||
            !ValidateDialogField(&dialog, f.increment, IsValidReal, kAboveZero, kMsgNotRealAboveZero) ||
            !ValidateDialogField(&dialog, f.count, IsValidIncrementCount, kAboveZero, kMsgNotCount))
            return false;
    }
    return true;
}

// Nothing is stored until both axes have passed, so a refused entry leaves the settings alone and
// the dialog open. The fields are read again here, so an edit counts even if its field has not yet
// lost the focus.
bool ApplyAxisSize(vh::Dialog& dialog) {
    if (!AxisFieldsValid(dialog)) return false;
    // These arrays let one loop serve both axes; index 0 is x and 1 is y, as in kAxisFields and
    // g_axisWorking.
    double* mins[2] = {&g_axisSettings.xMin, &g_axisSettings.yMin};
    double* maxs[2] = {&g_axisSettings.xMax, &g_axisSettings.yMax};
    std::int32_t* counts[2] = {&g_axisSettings.xIncrements, &g_axisSettings.yIncrements};
    for (int axis = 0; axis < 2; ++axis) {
        const AxisFields& f = kAxisFields[axis];
        AxisWorking& w = g_axisWorking[axis];
        w.min = GetDlgItemFloat(&dialog, f.min);
        w.increment = GetDlgItemFloat(&dialog, f.increment);
        w.count = vh::GetDlgItemInt(&dialog, f.count);
        w.max = w.min + w.count * w.increment;
        ShowAxis(dialog, axis);
        *mins[axis] = w.min;
        *maxs[axis] = w.max;
        *counts[axis] = w.count;
    }
    if (PageView* view = CurrentPageView()) view->MarkModified();
    // Has to follow the loop, since the build reads its ranges and counts from g_axisSettings.
    BuildDrawingAxes();
    return true;
}

// The maximum's id gives -1 like that of an unrelated control, so text typed there is not taken
// into the working values.
int AxisOfField(int id) {
    for (int axis = 0; axis < 2; ++axis) {
        const AxisFields& f = kAxisFields[axis];
        if (id == f.min || id == f.increment || id == f.count) return axis;
    }
    return -1;
}

}  // namespace

// Call this before the Axes dialog opens: the numbers are compared with the opening command at
// WM_INITDIALOG, and the help topic is fixed there.
void SetAxesCommandIds(const AxesCommandIds& ids) {
    g_axesCommands = ids;
}

const AxesCommandIds& AxesCommands() {
    return g_axesCommands;
}

vh::LRESULT AxesDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        CentreDialogOverView(&dialog);
        // lParam is the command given to RunAxesDialog; one that is not the sketch command gets
        // the Set Axes topic.
        g_axesHelpId =
            lParam == g_axesCommands.sketchAxes ? g_axesCommands.sketchAxesHelp : g_axesCommands.setAxesHelp;
        for (const AxesFlag& f : kAxesFlags)
            vh::CheckDlgButton(&dialog, f.control, g_axisSettings.*f.flag ? 1 : 0);
        vh::SetDlgItemText(&dialog, IDC_AXES_X_TITLE, g_axisSettings.xTitle);
        vh::SetDlgItemText(&dialog, IDC_AXES_Y_TITLE, g_axisSettings.yTitle);
        return 1;
    }
    if (message == WM_HELP) {
        ShowHelpForCommand(g_axesHelpId);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    switch (vh::LOWORD(wParam)) {
        case IDOK:
            ApplyAxes(dialog);
            vh::EndDialog(&dialog, 1);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

int RunAxesDialog(vh::Window* owner, int command) {
    return vh::DialogBoxParam(IDD_AXES, owner, AxesDlgProc, command);
}

vh::LRESULT AxisSizeDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        CentreDialogOverView(&dialog);
        const AxisSettings& a = g_axisSettings;
        g_axisWorking[0] = WorkingOf(a.xMin, a.xMax, a.xIncrements);
        g_axisWorking[1] = WorkingOf(a.yMin, a.yMax, a.yIncrements);
        ShowAxis(dialog, 0);
        ShowAxis(dialog, 1);
        if (vh::Control* first = vh::GetDlgItem(&dialog, IDC_AXIS_X_MIN)) {
            vh::SetFocus(first);
            first->SetEditSelection(0, -1);
        }
        // By the Windows convention, 0 from WM_INITDIALOG says the focus has been set here, so the
        // default focus does not replace it.
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    const int id = static_cast<int>(vh::LOWORD(wParam));
    const unsigned code = vh::HIWORD(wParam);
    // Edit field notifications end here, before the buttons are looked at. Entering a field
    // selects its text, so typing replaces it; leaving it recalculates the axis.
    if (const int axis = AxisOfField(id); axis >= 0) {
        if (code == EN_SETFOCUS)
            if (vh::Control* edit = vh::GetDlgItem(&dialog, id)) edit->SetEditSelection(0, -1);
        if (code == EN_KILLFOCUS) LeaveAxisField(dialog, axis, id);
        return 1;
    }
    switch (id) {
        case IDOK:
            if (ApplyAxisSize(dialog)) vh::EndDialog(&dialog, 1);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

int RunAxisSizeDialog(vh::Window* owner) {
    return vh::DialogBoxParam(IDD_AXIS_SIZE, owner, AxisSizeDlgProc);
}

}  // namespace vh::framework
