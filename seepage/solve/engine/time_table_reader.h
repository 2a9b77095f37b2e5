#pragma once
// Reading the analysis settings and the time table of the data file alone, for the panel, the dialogs and
// the convergence graph when the whole problem need not be loaded.

// Fills analysisType, view, unitWeightOfWater, doublePrecision, timeStepCount and the time table of
// g_solverProblem from its dataFilePath. Returns 1, or 0 after a reported failure.
int ReadAnalysisAndTimeTable();
