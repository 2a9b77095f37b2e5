#pragma once
// What the CONTOUR command router asks of the program's frame: the idle updates, the save question and
// the notice of a view toggle to the open tool dialog. The program's start-up installs them; a missing
// one does nothing (the save question then lets the command go on).
namespace vh::contourcore {

struct ResultShellServices {
    void (*runIdleUpdates)() = nullptr;
    // 1 to go on (saved or not wanted), 0 when the user cancelled or the save failed.
    int (*confirmSaveChanges)() = nullptr;
    // Tells the open tool dialog (command 199 with the toggle's command; none for 0) and repaints the view.
    void (*notifyViewToggle)(int commandId) = nullptr;
    // The new-results watch: after a load the convergence file's time is taken as seen, and when an open
    // ends the check runs (a solver may have finished meanwhile).
    int (*updateConvergenceFileTime)() = nullptr;
    int (*checkForNewResults)() = nullptr;
};

void SetResultShellServices(const ResultShellServices& services);
const ResultShellServices& ActiveResultShellServices();

void RunResultIdleUpdates();
int ConfirmResultSaveChanges();
void NotifyResultViewToggle(int commandId);
void UpdateResultConvergenceFileTime();
void CheckForNewResultsAfterOpen();

}  // namespace vh::contourcore
