#pragma once
// The ids every field solver's resources share: the menu commands, the panel's buttons, its list and
// running icon, and the common texts of the shell. A field solver's traits start from FieldSolverIds and
// add what is its own: the program's name, its string table and resources, its command line, its running
// pictures and the few texts its table numbers differently.
#include "solvecore/solver_traits.h"

namespace vh::solvecore {

// Menu commands of the main window.
constexpr int kFieldCmdNew = 102;
constexpr int kFieldCmdOpenDataFile = 105;
constexpr int kFieldCmdOpenInitialConditions = 106;
constexpr int kFieldCmdAbout = 109;
constexpr int kFieldCmdExit = 110;
constexpr int kFieldCmdHelpTopics = 112;
constexpr int kFieldCmdLoadCommandLine = 120;
constexpr int kFieldCmdStartTime = 124;
constexpr int kFieldCmdUsingHelp = 40001;

// The panel's buttons and controls.
constexpr int kFieldPanelGraph = 182;
constexpr int kFieldPanelList = 185;
constexpr int kFieldPanelStart = 189;
constexpr int kFieldPanelStop = 206;
constexpr int kFieldPanelHalt = 207;
constexpr int kFieldPanelIcon = 1002;
// The panel's own commands: a newly loaded problem's texts and graph, and Halt Iteration offered again or
// withdrawn by the drivers.
constexpr int kFieldPanelPrepare = 250;
constexpr int kFieldPanelEnableHalt = 259;
constexpr int kFieldPanelDisableHalt = 261;
constexpr unsigned kFieldIconTimer = 209;

// The shared ids filled in; program, strings, resources and running pictures left to the product.
SolverIds FieldSolverIds();

}  // namespace vh::solvecore
