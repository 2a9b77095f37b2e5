#pragma once
// The transport problem's settings, kept with its tables: the analysis held as the control ids of its
// choices, the unit weight of water and the seepage analysis kind taken from the seepage data file,
// convergence, the transport and the seepage time-step generation, and the pole of the infinite elements.
#include <cstdint>
#include <vector>

#include "definecore/problem/records.h"

namespace vh::transport {

// Transport kinds.
constexpr std::int32_t kTransportAdvectionDispersion = 3122;
constexpr std::int32_t kTransportDensityDependent = 3123;
constexpr std::int32_t kTransportParticleTracking = 3124;
// Views, set only from the seepage data file.
constexpr std::int32_t kTransportViewTwoDimensional = 363;
constexpr std::int32_t kTransportViewAxisymmetric = 364;
constexpr std::int32_t kTransportViewPlan = 365;
// Time integration.
constexpr std::int32_t kTransportBackwardDifference = 3105;
constexpr std::int32_t kTransportCentralDifference = 3106;
// Particle tracking direction.
constexpr std::int32_t kTransportTrackForward = 3107;
constexpr std::int32_t kTransportTrackBackward = 3108;
// The seepage analysis kind of a new problem, and the seepage file's code of a density-dependent one.
constexpr std::int32_t kTransportDefaultSeepageKind = 360;
constexpr std::int32_t kSeepageDensityDependentKind = 4;

struct TransportConvergence {
    std::int32_t maxIterations = 10;
    float tolerancePercent = 5.0f;
};

struct TransportPole {
    float x = 0.0f;
    float y = 0.0f;
};

struct TransportSettings {
    std::int32_t transportKind = kTransportAdvectionDispersion;
    std::int32_t analysisView = kTransportViewTwoDimensional;
    std::int32_t timeIntegration = kTransportBackwardDifference;
    std::int32_t trackingDirection = kTransportTrackForward;
    std::int32_t seepageAnalysisKind = kTransportDefaultSeepageKind;
    float unitWeightOfWater = 0.03611f;
    TransportConvergence convergence;
    vh::definecore::TimeStepGeneration timeStepGeneration;
    // The seepage problem's steps, kept when a problem is made from a seepage data file.
    vh::definecore::TimeStepGeneration seepageTimeStepGeneration;
    std::vector<vh::definecore::TimeStepRecord> seepageTimeSteps;
    std::int32_t infiniteElementCount = 0;
    TransportPole pole;  // meaningful only while there are infinite elements
};

// The unit weight of water in the given engineering units (1 metres, 3 millimetres, 4 feet, 5 inches);
// any other units leave it as it is.
void ApplyUnitsToUnitWeight(TransportSettings& settings, int engineeringUnits);

// The settings of a new problem in the given units.
TransportSettings DefaultTransportSettings(int engineeringUnits);

// The file's codes of the settings and back: kind 0-2, view 1-3, time integration and tracking 0-1.
int TransportKindCode(std::int32_t kind);
std::int32_t TransportKindOfCode(int code);
int TransportViewCode(std::int32_t view);
// 1 2-D, 2 axisymmetric, anything else plan.
std::int32_t TransportViewOfCode(int code);

// In a plan view the unit mass fluxes qm lie on the nodes; elsewhere on the element sides.
bool TransportUnitFluxesOnNodes(const TransportSettings& settings);

}  // namespace vh::transport
