#pragma once
// What the transport CONTOUR program holds of a problem beyond the shared result tables: the kind of
// display it is shown in, the analysis settings of its data file, the transport properties of its
// materials, the particle paths and shading regions, the masses and section fluxes of the loaded step.
// The per-node values of the loaded step are the shared node values (TransportNodeValue slots).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/file_fingerprint.h"
#include "transport/files/transport_result_readers.h"

namespace vh::transport {

// The two displays of a transport problem: the concentrations of an advection-dispersion or
// density-dependent run (.c step files), the paths of a particle-tracking run (.p step files).
enum class TransportDisplayKind { Concentration, Particle };

// The ANALYSIS line of the data file: 0 advection-dispersion, 1 density-dependent, 2 particle tracking;
// time integration 0 backward, 1 central difference; tracking 0 forward, 1 backward.
struct TransportAnalysis {
    int type = 0;
    int timeIntegration = 0;
    int trackingDirection = 0;
};

// The transport properties of material slot m (the shared material holds its number, flow-model code,
// hidden flag and colour).
struct TransportMaterialProperties {
    float longitudinalDispersivity = 0;
    float transverseDispersivity = 0;
    float decayHalfLife = 0;
    float dryDensity = 0;
    std::uint8_t diffusionFunction = 0;
    std::uint8_t adsorptionFunction = 0;
};

// Total, fluid and solid mass of an element, summed over its integration points.
struct ElementMassTotals {
    float total = 0;
    float fluid = 0;
    float solid = 0;
};

// A band shaded between the paths of two particles (numbers from 1).
struct ParticleShadingRegion {
    int firstParticle = 0;
    int secondParticle = 0;
};

// A step whose particle file the paths were grown from.
struct ParticleStepRecord {
    int stepNumber = 0;
    float elapsedTime = 0;
};

// A step file whose values the node values hold, as it stood when it was read.
struct TransportStepFileStamp {
    int file = 0;  // its kind (kStep... of transport_step_results.h)
    std::string path;
    vh::FileFingerprint stamp;
};

struct TransportDisplay {
    TransportDisplayKind kind = TransportDisplayKind::Concentration;
    TransportAnalysis analysis;
    float version = 2.0f;
    int particleCount = 0;  // the particles of the data file
    std::vector<TransportMaterialProperties> materials;

    // The concentration the time contours of several steps are drawn at.
    float valueToContour = 0;

    // Of the loaded step: the files read so far. One changed since (the solver ran again) is no part of
    // the same results as a file read now: the step is read again whole.
    std::vector<TransportStepFileStamp> stepFiles;
    // What the load of the selected steps left in the node values as a load of its last step would: that
    // step's load that follows reads those files only when they changed since (aheadStep -1: none).
    int aheadStep = -1;
    std::vector<TransportStepFileStamp> aheadFiles;
    double systemMass[3] = {};  // total, fluid, solid
    std::vector<ElementMassTotals> elementMasses;
    std::vector<TransportSectionFluxes> sectionFluxes;

    // The paths of every particle grown over the chosen steps, and the steps they were grown from.
    std::vector<std::vector<TransportPathPoint>> paths;
    std::vector<ParticleStepRecord> particleSteps;
    bool pathsLoaded = false;
    std::vector<ParticleShadingRegion> shadingRegions;
    std::uint32_t shadingColour = 0x00C0C0C0;
};

// The view flags of the transport display beyond the field programs' (kResultView...): its particle paths
// and shading, and the flux a flux label shows (0 total, 1 advective, 2 dispersive, 3 stored, 4 decayed),
// which the drawing file keeps among the flags.
constexpr int kTransportViewParticlePaths = 18;
constexpr int kTransportViewParticleShading = 19;
constexpr int kTransportViewFluxLabelKind = 20;
constexpr int kTransportViewFlagCount = 20;

// The View Preferences commands the transport display's couplings concern (the field programs' numbering,
// with the particle paths and shading after it).
constexpr int kCmdViewMaterialColours = 280;
constexpr int kCmdViewFluxSections = 281;
constexpr int kCmdViewWaterTable = 284;
constexpr int kCmdViewContours = 289;
constexpr int kCmdViewContourShading = 290;
constexpr int kCmdViewParticlePaths = 293;
constexpr int kCmdViewParticleShading = 294;

// The node values of the transport display, slot by slot of the shared node values (the concentration
// is the node's primary value).
enum TransportNodeValue {
    kNodeTotalHead = 0,
    kNodePressure = 1,
    kNodePressureHead = 2,
    kNodeBoundaryMassFlux = 3,
    kNodeSumBoundaryMassFlux = 4,
    kNodeBoundaryWaterFlux = 5,
    kNodeTotalMass = 6,
    kNodeFluidMass = 7,
    kNodeSolidMass = 8,
    kNodeAdsorptionSlope = 9,
    kNodeAdsorption = 10,
    kNodePecletX = 11,
    kNodePecletY = 12,
    kNodeCourantX = 13,
    kNodeCourantY = 14,
    kNodeVelocityX = 15,
    kNodeVelocityY = 16,
    kNodeVelocityXY = 17,
    kNodeWaterContent = 18,
    kNodeDispersionXX = 19,
    kNodeDispersionYY = 20,
    kNodeDispersionXY = 21,
    kTransportNodeValueCount = 22,
};

}  // namespace vh::transport
