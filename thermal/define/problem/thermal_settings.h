#pragma once
// The thermal problem's settings, kept with its tables: analysis, latent heat and phase change, the
// Verify/Sort direction, convergence, time-step generation and the pole of the infinite elements.
#include <cstdint>

#include "definecore/problem/records.h"

namespace vh::thermal {

// Analysis kinds and views are held as the control ids of their radio buttons.
constexpr std::int32_t kThermalSteadyState = 360;
constexpr std::int32_t kThermalTransient = 361;
constexpr std::int32_t kThermalViewTwoDimensional = 363;
constexpr std::int32_t kThermalViewAxisymmetric = 364;
constexpr std::int32_t kThermalViewPlan = 365;

struct ThermalConvergence {
    std::int32_t maxIterations = 50;
    float tolerancePercent = 0.1f;
    std::int32_t gaussRegions = 10;  // the "Phase Change Region" setting: Gauss regions per iteration
};

struct ThermalPole {
    float x = 0.0f;
    float y = 0.0f;
};

struct ThermalSettings {
    std::int32_t analysisKind = kThermalSteadyState;
    std::int32_t analysisView = kThermalViewTwoDimensional;
    float latentHeatOfWater = 334000.0f;
    float phaseChangeTemperature = 0.0f;
    std::int32_t sortDirection = 0;  // 0 vertically, 1 horizontally
    ThermalConvergence convergence;
    vh::definecore::TimeStepGeneration timeStepGeneration;
    std::int32_t infiniteElementCount = 0;
    ThermalPole pole;  // meaningful only while there are infinite elements
};

// The latent heat of water and the phase-change temperature in the given engineering units (1 metres,
// 3 millimetres, 4 feet, 5 inches); any other units leave both as they are.
void ApplyUnitsToPhaseChange(ThermalSettings& settings, int engineeringUnits);

// The settings of a new problem in the given units.
ThermalSettings DefaultThermalSettings(int engineeringUnits);

// In a plan view the unit fluxes q lie on the nodes; elsewhere on the element sides.
bool ThermalUnitFluxesOnNodes(const ThermalSettings& settings);

}  // namespace vh::thermal
