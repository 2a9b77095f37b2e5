/*
 * Holds the one set of callbacks shared by the whole process; defaults replace null members, so
 * the calls through it need no check.
 */
#include "fe/solver_callbacks.h"

namespace vh::fe {

namespace {

void DropMessage(int, std::string_view) {}
int AlwaysActive() {
    return 1;
}

// Starts on the defaults, so reporting and polling work before anything is installed.
SolverCallbacks g_callbacks{DropMessage, AlwaysActive};

}  // namespace

void SetSolverCallbacks(const SolverCallbacks& callbacks) {
    g_callbacks.showMessage = callbacks.showMessage ? callbacks.showMessage : DropMessage;
    g_callbacks.isRunActive = callbacks.isRunActive ? callbacks.isRunActive : AlwaysActive;
}

const SolverCallbacks& GetSolverCallbacks() {
    return g_callbacks;
}

void ReportSolverMessage(int stringId, std::string_view extraText) {
    g_callbacks.showMessage(stringId, extraText);
}

bool IsSolverRunActive() {
    return g_callbacks.isRunActive() != 0;
}

}  // namespace vh::fe
