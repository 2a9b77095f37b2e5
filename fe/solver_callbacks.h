#pragma once
// What the finite-element numerics need from the program that runs them. The library has no window of
// its own: each program installs a message sink (string-table id plus optional extra text, shown the way
// that program shows its messages) and its run-flag query before it starts a calculation.
#include <string_view>

namespace vh::fe {

// String-table ids the equation solvers report.
constexpr int kMsgInsufficientMemory = 1138;  // "Insufficient available memory."
constexpr int kMsgFirstPivotFailed = 1170;    // "Error in solving equations.\nVerify data file with ..."
constexpr int kMsgPivotFailed = 1171;         // the same text, for any equation after the first

struct SolverCallbacks {
    // Shows the string-table message `stringId`, followed by `extraText` when that is not empty.
    void (*showMessage)(int stringId, std::string_view extraText) = nullptr;
    // Non-zero while the run may go on; zero once the user pressed Stop.
    int (*isRunActive)() = nullptr;
};

// Installs the program's callbacks; a null member falls back to the default (messages dropped, run
// always active). Install before the calculation thread starts; the solvers only read them.
void SetSolverCallbacks(const SolverCallbacks& callbacks);
const SolverCallbacks& GetSolverCallbacks();

// Used inside the library.
void ReportSolverMessage(int stringId, std::string_view extraText = {});
bool IsSolverRunActive();

}  // namespace vh::fe
