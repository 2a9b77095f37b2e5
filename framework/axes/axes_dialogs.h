#pragma once
// Set/Axes: which axes are built, their numbers and titles; then the ranges and divisions of x and y.
#include "platform/ui/dialog.h"

namespace vh::framework {

constexpr int IDD_AXES = 3053;
constexpr int IDC_AXES_LEFT = 550;
constexpr int IDC_AXES_RIGHT = 551;
constexpr int IDC_AXES_TOP = 552;
constexpr int IDC_AXES_BOTTOM = 553;
constexpr int IDC_AXES_NUMBERS = 554;
constexpr int IDC_AXES_X_TITLE = 555;
constexpr int IDC_AXES_Y_TITLE = 556;

constexpr int IDD_AXIS_SIZE = 3075;
constexpr int IDC_AXIS_X_MIN = 540;
constexpr int IDC_AXIS_X_MAX = 541;
constexpr int IDC_AXIS_X_INCREMENT = 542;
constexpr int IDC_AXIS_X_COUNT = 543;
constexpr int IDC_AXIS_Y_MIN = 544;
constexpr int IDC_AXIS_Y_MAX = 545;
constexpr int IDC_AXIS_Y_INCREMENT = 546;
constexpr int IDC_AXIS_Y_COUNT = 547;

// The commands that open the Axes dialog; the Sketch Axes tool's has its own help topic.
constexpr int kCmdSetAxes = 132;
constexpr int kCmdSketchAxes = 185;

// The two commands under a program's numbers, and the help key the dialog shows for each. The
// built-in numbers are those of the DEFINE programs.
struct AxesCommandIds {
    int setAxes = kCmdSetAxes;
    int sketchAxes = kCmdSketchAxes;
    int setAxesHelp = 3030;
    int sketchAxesHelp = 3029;
};
void SetAxesCommandIds(const AxesCommandIds& ids);
const AxesCommandIds& AxesCommands();

// The Axes dialog opened by a command (its help topic follows the command): 1 after OK, 0 after Cancel.
vh::LRESULT AxesDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);
int RunAxesDialog(vh::Window* owner, int command);

// 1 after OK (the axes are rebuilt), 0 after Cancel.
vh::LRESULT AxisSizeDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);
int RunAxisSizeDialog(vh::Window* owner);

}  // namespace vh::framework
