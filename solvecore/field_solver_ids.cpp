/*
 * Fills in the ids that field solvers have in common and returns them by value, so that a product
 * can change its own copy.
 */
#include "solvecore/field_solver_ids.h"

namespace vh::solvecore {

SolverIds FieldSolverIds() {
    SolverIds i;
    // These numbers must exist in the product's string table; a product that numbers a text
    // differently replaces it after the call.
    i.strProgramName = 1191;
    i.strTitlePrefix = 1007;
    i.strUntitled = 1134;
    i.msgRunInProgress = 1140;
    i.strDone = 1050;
    i.strNotCompleted = 4041;
    i.strStopping = 1179;
    i.strSolving = 1172;
    i.strRefreshMessage = 1296;
    i.strOpenTitle = 1076;
    i.strDataFileFilter = 1077;
    i.strDataFilePattern = 1073;
    i.openDialogHelpKey = 21101;
    // The commands and controls use the header's constants, which must agree with the product's
    // resources.
    i.cmdNew = kFieldCmdNew;
    i.cmdOpenDataFile = kFieldCmdOpenDataFile;
    i.cmdExit = kFieldCmdExit;
    i.cmdAbout = kFieldCmdAbout;
    i.cmdHelpTopics = kFieldCmdHelpTopics;
    i.cmdUsingHelp = kFieldCmdUsingHelp;
    i.cmdLoadCommandLine = kFieldCmdLoadCommandLine;
    i.cmdOpenInitialConditions = kFieldCmdOpenInitialConditions;
    i.cmdStartTime = kFieldCmdStartTime;
    i.panelStart = kFieldPanelStart;
    i.panelStop = kFieldPanelStop;
    i.panelList = kFieldPanelList;
    i.panelHalt = kFieldPanelHalt;
    i.iconControl = kFieldPanelIcon;
    i.iconTimer = kFieldIconTimer;
    return i;
}

}  // namespace vh::solvecore
