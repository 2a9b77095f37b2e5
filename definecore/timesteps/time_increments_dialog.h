#pragma once
// KeyIn Time Increments: the time steps of a transient analysis, generated from a start time, an initial
// increment and an expansion factor, or edited one by one. The dialog works on the list; only OK writes
// the table and the generation settings.
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/records.h"
#include "platform/ui/dialog.h"

namespace vh::definecore {

constexpr int IDD_TIME_INCREMENTS = 3078;
constexpr int IDC_TS_STARTING_TIME = 380;
constexpr int IDC_TS_MAX_INCREMENT = 381;
constexpr int IDC_TS_STEP_COUNT = 382;
constexpr int IDC_TS_INITIAL_INCREMENT = 383;
constexpr int IDC_TS_FACTOR = 384;
constexpr int IDC_TS_NUMBER = 385;
constexpr int IDC_TS_INCREMENT = 386;
constexpr int IDC_TS_START_SAVING = 388;
constexpr int IDC_TS_SAVE_MULTIPLES = 389;
constexpr int IDC_TS_SAVE_FLAG = 390;
constexpr int IDC_TS_GENERATE = 400;
constexpr int IDC_TS_USE_MAX = 1062;
constexpr int IDC_TS_LIST = 240;
constexpr int IDC_TS_HEADINGS = 3132;
constexpr int IDC_TS_COPY = 241;
constexpr int IDC_TS_DELETE = 242;
constexpr int IDC_TS_INSERT = 244;

// The procedure works on the settings handed in lParam of WM_INITDIALOG (a TimeStepGeneration*) and on
// g_timeSteps.
vh::LRESULT TimeIncrementsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);
// IDOK when the table and the settings were stored, 0 when cancelled.
int RunTimeIncrementsDialog(vh::Window* owner, TimeStepGeneration& settings);

}  // namespace vh::definecore
