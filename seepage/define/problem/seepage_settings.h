#pragma once
// The seepage problem's analysis settings. NewProblem puts them back to the defaults below through the
// seepage traits; the data file and the analysis dialogs read and write them.
#include <cstdint>

#include "definecore/problem/records.h"
#include "framework/core/mesh_file_rows.h"
#include "framework/page/engineering_units.h"

namespace vh::seepage {

// Analysis kinds and views are held as the control ids of their radio buttons.
constexpr std::int32_t kAnalysisSteadyState = 360;
constexpr std::int32_t kAnalysisTransient = 361;
constexpr std::int32_t kAnalysisConsolidation = 362;
constexpr std::int32_t kAnalysisDensityDependent = 368;
constexpr std::int32_t kViewTwoDimensional = 363;
constexpr std::int32_t kViewAxisymmetric = 364;
constexpr std::int32_t kViewPlan = 365;

struct ConvergenceSettings {
    std::int32_t maxIterations = 10;
    float tolerancePercent = 1.0f;
    float maxConductivityChange = 1.0f;  // orders of magnitude
    float conductivityChangeRate = 1.1f;
    float minConductivityChange = 0.0001f;
};

struct PolePosition {
    float x = 0.0f;
    float y = 0.0f;
};

constexpr float kSeepageDataFileVersion = vh::framework::kMeshDataFileVersion;

struct SeepageSettings {
    std::int32_t analysisKind = kAnalysisSteadyState;
    std::int32_t analysisView = kViewTwoDimensional;
    float unitWeightOfWater = 9.807f;
    std::int32_t sortDirection = 0;  // 0 vertically, 1 horizontally
    float referenceConcentration = 1.0f;
    float relativeDensity = 1.0f;
    ConvergenceSettings convergence;
    definecore::TimeStepGeneration timeStepGeneration;
    std::int32_t infiniteElementCount = 0;
    PolePosition pole;  // meaningful only while there are infinite elements
    float dataFileVersion = kSeepageDataFileVersion;
};

extern SeepageSettings g_seepage;

// The established names.
extern std::int32_t& g_analysisKind;
extern std::int32_t& g_analysisView;
extern float& g_unitWeightOfWater;
extern std::int32_t& g_sortDirection;
extern float& g_referenceConcentration;
extern float& g_relativeDensity;
extern ConvergenceSettings& g_convergence;
extern definecore::TimeStepGeneration& g_timeStepGeneration;
extern std::int32_t& g_infiniteElementCount;
extern PolePosition& g_pole;
extern float& g_dataFileVersion;

// The unit weight of water in the given units; centimetres have none of their own and keep `previous`.
float UnitWeightOfWater(int engineeringUnits, float previous);

// Every setting to its default, the unit weight of water by the units in force.
void ResetSeepageSettings(int engineeringUnits);

}  // namespace vh::seepage
