/*
 * Routes the shell's requests through one shared table of function pointers, each tested before
 * its call, so that they can be made even before start-up has filled the table.
 */
#include "contourcore/shell/result_shell_services.h"

namespace vh::contourcore {

namespace {

ResultShellServices g_services;

}  // namespace

void SetResultShellServices(const ResultShellServices& services) {
    // The whole table is replaced, so a pointer left null in the new one switches off a service
    // installed earlier.
    g_services = services;
}

const ResultShellServices& ActiveResultShellServices() {
    return g_services;
}

void RunResultIdleUpdates() {
    if (g_services.runIdleUpdates) g_services.runIdleUpdates();
}

int ConfirmResultSaveChanges() {
    return g_services.confirmSaveChanges ? g_services.confirmSaveChanges() : 1;
}

void NotifyResultViewToggle(int commandId) {
    if (g_services.notifyViewToggle) g_services.notifyViewToggle(commandId);
}

void UpdateResultConvergenceFileTime() {
    if (g_services.updateConvergenceFileTime) g_services.updateConvergenceFileTime();
}

void CheckForNewResultsAfterOpen() {
    if (g_services.checkForNewResults) g_services.checkForNewResults();
}

}  // namespace vh::contourcore
