#pragma once
// The one run a program window drives: its problem and run state live here, and the routines below hand
// the engine this run as its job, for the drivers, the shell and the program that work on it alone. The
// engine itself never reads them: a second run in the same process (a test, a coupling) builds a
// SeepageJob of its own objects and calls the engine's routines with it.
#include <string_view>

#include "seepage/solve/engine/data_file_loader.h"
#include "seepage/solve/engine/seepage_job.h"
#include "seepage/solve/engine/velocities.h"

namespace vh::seepage {

extern SolverProblem g_solverProblem;
extern SeepageRunState g_seepageRun;

// The program's run as a job: its problem, run state and installed channel, and the density load the
// coupling set.
SeepageJob ProgramJob();

// The density load the coupling supplies to the program's run; nullptr: none.
void SetElementDensityLoadFunction(ElementDensityLoadFunction function);

// The run flag of the installed run channel: set while a run may go on, cleared by Stop.
int IsSeepageRunActive();

inline float NodeElevation(const SolverNode& node) {
    return NodeElevation(g_solverProblem, node);
}
inline float& GaussStateValue(int e, int plane, int p) {
    return GaussStateValue(ProgramJob(), e, plane, p);
}

// The engine's routines on the program's run.
int AllocateSkylineStorage();
int AssembleSteadySeepageSystem();
int AssembleTransientSeepageSystem();
int SolveSeepageSystem();
int SetStepBoundaryValues();
int EvaluateBoundaryFunction(int node, int function, float& value);
float CurrentTimeIncrement();
int LoadDataFile();
RunDataLoad LoadDataFileForRun();
int GetElementNodeCoordinates(int e, float* table);
int ComputeSeepageElementMatrices(int e, float* k, float* m, int source);
int UpdateGaussPointConductivity(float* tensor, const float* n, int e, int g);
float UpdateGaussPointWaterContent(const float* n, int e, int g);
void ReportSeepageMessage(int stringId, std::string_view extra = {});
void ReportSeepagePanelLine(std::string_view line);
void ReportSeepageGraphPoint(int step, int iteration, float vectorNorm, float percentChange);
int BuildFluxSectionSegments();
int ComputeFluxSectionFluxes();
int FindEdgeBoundaryMidsideNodes();
int ComputePlanViewNodeAreas();
int ComputeUnitFluxBoundaryFluxes();
int FitFunctionsAndSetNodeCodes();
int RecomputeNodeCodes();
void ComputeGaussPointOffsets();
int ComputeConductivityTensor(float* tensor, int e, int p);
float ComputeStorageCoefficient(int e, int p);
int AverageGaussValuesToNodes(float* nodalValues);
int InterpolateWaterTable(float x, float& y);
int ComputeSteadyGaussPointWaterContents();
int RefreshGaussPointState();
int SetInitialConditions();
void InitializeModelArrays(int mode);
int FreeModelArrays();
int PrepareRunTables();
int ReadAnalysisAndTimeTable();
int ComputeElementVelocities(int e, GaussPointVelocityRecord* records);

}  // namespace vh::seepage
