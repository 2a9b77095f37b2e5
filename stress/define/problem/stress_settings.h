#pragma once
// The stress problem's settings, kept with its tables: the analysis, the convergence tests, the
// generation of the load steps, the pole of the infinite elements and the load step the drawing shows.
#include <cstdint>

#include "definecore/problem/records.h"

namespace vh::stress {

// Analysis types and views are held as the control ids of their radio buttons.
constexpr std::int32_t kLoadDeformationAnalysis = 360;
constexpr std::int32_t kInsituAnalysis = 361;
constexpr std::int32_t kConsolidationAnalysis = 362;
constexpr std::int32_t kStressViewTwoDimensional = 363;
constexpr std::int32_t kStressViewAxisymmetric = 364;
constexpr std::int32_t kStressReservedCode = 367;

struct StressAnalysisSettings {
    std::int32_t type = kLoadDeformationAnalysis;
    std::int32_t view = kStressViewTwoDimensional;
    float unitWeightOfWater = 9.807f;
    std::int32_t reserved = kStressReservedCode;
    std::int32_t sortDirection = 0;  // 0 vertical, 1 horizontal
    std::int32_t adjustFill = 0;     // fill brought to its design elevation; load/deformation only
};

// At least one of the two tests is on.
struct StressConvergenceSettings {
    std::int32_t maxIterations = 10;
    std::int32_t displacementTest = 1;
    std::int32_t unbalancedLoadTest = 0;
    float displacementTolerance = 1.0f;  // percent
    float unbalancedLoadTolerance = 1.0f;
};

struct StressPole {
    float x = 0.0f;
    float y = 0.0f;
};

struct StressSettings {
    StressAnalysisSettings analysis;
    StressConvergenceSettings convergence;
    vh::definecore::TimeStepGeneration timeStepGeneration;
    std::int32_t infiniteElementCount = 0;
    StressPole pole;  // meaningful only while there are infinite elements
    // The load step the drawing shows boundary values and element activity for, 0 to the step count.
    std::int32_t shownLoadStep = 1;
};

// The settings of a new problem in the engineering units (1 m, 2 cm, 3 mm, 4 ft, 5 in): the unit weight
// of water of the units, or `previousUnitWeight` in units that have none of their own.
StressSettings DefaultStressSettings(int engineeringUnits, float previousUnitWeight);

}  // namespace vh::stress
