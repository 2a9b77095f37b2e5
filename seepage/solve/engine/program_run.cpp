/*
 * Keeps the problem and run state of the program's own run and offers the engine's routines
 * without a job argument. Each forwarding routine builds the job afresh through ProgramJob and
 * passes its other arguments and the result on unchanged, so the order of calls the engine needs
 * holds here too. All of them work on the same two objects, so a change made through one is seen
 * by the next.
 */
#include "seepage/solve/engine/program_run.h"

#include "seepage/solve/engine/assembly.h"
#include "seepage/solve/engine/boundary_values.h"
#include "seepage/solve/engine/element_geometry.h"
#include "seepage/solve/engine/element_matrices.h"
#include "seepage/solve/engine/engine_reporting.h"
#include "seepage/solve/engine/flux_sections.h"
#include "seepage/solve/engine/function_setup.h"
#include "seepage/solve/engine/gauss_points.h"
#include "seepage/solve/engine/gauss_state_update.h"
#include "seepage/solve/engine/initial_conditions.h"
#include "seepage/solve/engine/model_arrays.h"
#include "seepage/solve/engine/time_table_reader.h"

namespace vh::seepage {

// Jobs hold references to these two objects, not copies, so their contents last from one call to
// the next.
SolverProblem g_solverProblem;
SeepageRunState g_seepageRun;

namespace {
// Null until a coupling sets it.
ElementDensityLoadFunction g_densityLoad = nullptr;
}  // namespace

// The channel is looked up at the time of the call. A job that is kept still refers to the channel
// installed when it was built, even after another one is installed.
SeepageJob ProgramJob() {
    return {g_solverProblem, g_seepageRun, SeepageRun(), g_densityLoad};
}

void SetElementDensityLoadFunction(ElementDensityLoadFunction function) {
    g_densityLoad = function;
}

int IsSeepageRunActive() {
    // Reads the flag straight from the installed channel, so no job is needed. The flag is atomic,
    // so it can be read while another thread changes it.
    return SeepageRun().active.load();
}

int AllocateSkylineStorage() {
    // The job argument selects the engine's overload; without it the routine would call itself.
    // The same holds for the forwards below.
    return AllocateSkylineStorage(ProgramJob());
}

int AssembleSteadySeepageSystem() {
    return AssembleSteadySeepageSystem(ProgramJob());
}

int AssembleTransientSeepageSystem() {
    return AssembleTransientSeepageSystem(ProgramJob());
}

int SolveSeepageSystem() {
    return SolveSeepageSystem(ProgramJob());
}

int SetStepBoundaryValues() {
    return SetStepBoundaryValues(ProgramJob());
}

int EvaluateBoundaryFunction(int node, int function, float& value) {
    return EvaluateBoundaryFunction(ProgramJob(), node, function, value);
}

float CurrentTimeIncrement() {
    return CurrentTimeIncrement(ProgramJob());
}

int LoadDataFile() {
    return LoadDataFile(ProgramJob());
}

RunDataLoad LoadDataFileForRun() {
    return LoadDataFileForRun(ProgramJob());
}

int GetElementNodeCoordinates(int e, float* table) {
    return GetElementNodeCoordinates(ProgramJob(), e, table);
}

int ComputeSeepageElementMatrices(int e, float* k, float* m, int source) {
    return ComputeSeepageElementMatrices(ProgramJob(), e, k, m, source);
}

int UpdateGaussPointConductivity(float* tensor, const float* n, int e, int g) {
    return UpdateGaussPointConductivity(ProgramJob(), tensor, n, e, g);
}

float UpdateGaussPointWaterContent(const float* n, int e, int g) {
    return UpdateGaussPointWaterContent(ProgramJob(), n, e, g);
}

void ReportSeepageMessage(int stringId, std::string_view extra) {
    ReportSeepageMessage(ProgramJob(), stringId, extra);
}

void ReportSeepagePanelLine(std::string_view line) {
    ReportSeepagePanelLine(ProgramJob(), line);
}

void ReportSeepageGraphPoint(int step, int iteration, float vectorNorm, float percentChange) {
    ReportSeepageGraphPoint(ProgramJob(), step, iteration, vectorNorm, percentChange);
}

int BuildFluxSectionSegments() {
    return BuildFluxSectionSegments(ProgramJob());
}

int ComputeFluxSectionFluxes() {
    return ComputeFluxSectionFluxes(ProgramJob());
}

int FindEdgeBoundaryMidsideNodes() {
    return FindEdgeBoundaryMidsideNodes(ProgramJob());
}

int ComputePlanViewNodeAreas() {
    return ComputePlanViewNodeAreas(ProgramJob());
}

int ComputeUnitFluxBoundaryFluxes() {
    return ComputeUnitFluxBoundaryFluxes(ProgramJob());
}

int FitFunctionsAndSetNodeCodes() {
    return FitFunctionsAndSetNodeCodes(ProgramJob());
}

int RecomputeNodeCodes() {
    return RecomputeNodeCodes(ProgramJob());
}

void ComputeGaussPointOffsets() {
    ComputeGaussPointOffsets(ProgramJob());
}

int ComputeConductivityTensor(float* tensor, int e, int p) {
    return ComputeConductivityTensor(ProgramJob(), tensor, e, p);
}

float ComputeStorageCoefficient(int e, int p) {
    return ComputeStorageCoefficient(ProgramJob(), e, p);
}

int AverageGaussValuesToNodes(float* nodalValues) {
    // The caller supplies room for one float per node of the program's problem.
    return AverageGaussValuesToNodes(ProgramJob(), nodalValues);
}

int InterpolateWaterTable(float x, float& y) {
    return InterpolateWaterTable(ProgramJob(), x, y);
}

int ComputeSteadyGaussPointWaterContents() {
    // For use after a steady-state analysis; after a transient or coupled step
    // RefreshGaussPointState does the work, bringing conductivity and pressure up to date as well.
    return ComputeSteadyGaussPointWaterContents(ProgramJob());
}

int RefreshGaussPointState() {
    return RefreshGaussPointState(ProgramJob());
}

int SetInitialConditions() {
    // PrepareRunTables must have succeeded on this run first, because the file readers store into
    // the tables it sizes.
    return SetInitialConditions(ProgramJob());
}

void InitializeModelArrays(int mode) {
    InitializeModelArrays(ProgramJob(), mode);
}

int FreeModelArrays() {
    // Empties the tables of the shared problem and run, so pointers or references into them must
    // not be used afterwards.
    return FreeModelArrays(ProgramJob());
}

int PrepareRunTables() {
    // Sets the integration-point state, the previous log10 K and the right-hand side to zero, so
    // calling it in the middle of a run loses their values.
    return PrepareRunTables(ProgramJob());
}

int ReadAnalysisAndTimeTable() {
    return ReadAnalysisAndTimeTable(ProgramJob());
}

int ComputeElementVelocities(int e, GaussPointVelocityRecord* records) {
    return ComputeElementVelocities(ProgramJob(), e, records);
}
}  // namespace vh::seepage
