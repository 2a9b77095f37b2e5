#pragma once
// The transport solver's problem: the settings and tables of the data file as the solution reads them,
// the seepage results it is carried by, and the working tables of one run. Record n of a table lives in
// slot n - 1.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fe/section_geometry.h"
#include "fe/theta_step.h"
#include "solvecore/convergence_file.h"
#include "solvecore/flux_section_crossings.h"
#include "solvecore/ordered_rows.h"
#include "solvecore/solver_records.h"

namespace vh::transport {

using SolverFunctionPoint = vh::solvecore::SolverFunctionPoint;
// Diffusion (fitted in log10 of the coefficient) and adsorption functions.
using SolverFunction = vh::solvecore::SolverFunction;
using SolverElement = vh::solvecore::SolverElement;
using TimeStepRecord = vh::solvecore::TimeStepRecord;

// The boundary kinds of a node.
enum TransportBoundaryKind {
    kNoBoundary = 0,
    kConcentrationBoundary = 1,            // "C"
    kMassFluxBoundary = 2,                 // "Qm"
    kUnitMassFluxBoundary = 3,             // "qm", on element edges (plan view: on the node's area)
    kSourceConcentration = 4,              // "Cs": the concentration of the water that flows in
    kConcentrationWhileFlowing = 7,        // "C,t(Qm=0)": a concentration while water flows, else no flux
    kConcentrationOfMass = 8,              // "C,m": a concentration of the mass that has crossed the boundary
    kConcentrationOfMassWhileFlowing = 9,  // "C,m(Qm=0)"
};

// Where the seepage water leaves the mesh, what its dispersive flux does.
enum ExitReview {
    kNoExitReview = 0,
    kDispersiveExit = 1,  // "Qd>0": the dispersive flux leaves with the water
    kAdvectiveExit = 2,   // "Qd=0": only the water carries mass out
};

struct BoundaryFunction {
    std::vector<SolverFunctionPoint> points;  // x time (or mass), y value, fitted slope
    float fitWeight = 0;
    float curveExponent = 1.5f;
    int cycle = 0;      // 1: repeats with the period of its last x
    float massSum = 0;  // the summed mass of its "C,m" nodes, at the last boundary update
    float EndAbscissa() const { return points.empty() ? 0.0f : points.back().x; }
};

struct TransportNode {
    float x = 0, y = 0;
    float z = 0;  // the elevation of a plan view
    int boundaryKind = kNoBoundary;
    int boundaryFunction = 0;
    int exitReview = kNoExitReview;
    float storedValue = 0;          // the file's constant value
    float sourceConcentration = 0;  // of a "Cs" node without a function
    // The step's boundary action: a concentration on a prescribed equation, a nodal mass flux on a free one.
    float boundaryValue = 0;
    float previousBoundaryValue = 0;  // as it stood after the last update
    float appliedFlux = 0;            // of a "qm" node
    float planArea = 0;               // plan view: the share of the area of a "qm" node
    int exitFlag = 0;                 // on an opened exit side
    // Of the seepage results of the step.
    float waterFlux = 0;           // Q, positive into the mesh
    float contributingLength = 0;  // the boundary length Q is spread over
    float totalHead = 0;
};

struct NodeConcentration {
    double current = 0;
    double previous = 0;  // at the end of the previous step
    double sumMass = 0;   // the mass the boundary has given (or taken) over the steps run
};

struct TransportMaterial {
    int conductivityFunction = 0;  // of the seepage problem; 0: a null material, its elements take no part
    float longitudinal = 0;        // dispersivities
    float transverse = 0;
    float decay = 0;  // per time, from the half-life
    float dryDensity = 0;
    int diffusionFunction = 0;
    int adsorptionFunction = 0;
};

// An element's edge that carries a "qm" boundary, or a side of the mesh's boundary.
struct TransportEdge {
    int nodeA = 0, nodeB = 0;
    int midsideNode = 0;  // found before a run
    int element1 = 0, element2 = 0;
    int hasBoundary = 0;
    float value = 0;
    int boundaryFunction = 0;
};

enum TransportView { kTwoDimensional = 1, kAxisymmetric = 2, kPlanView = 3 };

// The analysis kinds, as the solver numbers them (the file's 0, 1, 2).
enum TransportAnalysisKind { kAdvectionDispersion = 3, kDensityDependent = 4, kParticleTracking = 5 };
enum TrackingDirection { kForwardTracking = 1, kBackwardTracking = 2 };
// The seepage analysis kinds the transport rests on.
enum SeepageAnalysisKind { kSteadySeepage = 1, kTransientSeepage = 2, kDensitySeepage = 4 };

struct TransportFluxSection {
    std::vector<vh::fe::SectionLine> lines;
};

// One element a flux section crosses, with the mass carried, dispersed, stored and decayed between its
// two sides in the last written step.
struct TransportFluxCrossing : vh::solvecore::SectionCrossing {
    float advection = 0, dispersion = 0, stored = 0;
    float fluidDecay = 0, adsorbedDecay = 0, decayed = 0;
};

// A flux section's crossings, found once before a run, and their sums.
struct TransportFluxTally {
    float advection = 0, dispersion = 0, stored = 0, decayed = 0;
    std::vector<TransportFluxCrossing> crossings;
};

// A point of a particle's path: where the particle was, when, how far it had gone and in which element.
struct ParticlePathPoint {
    double x = 0, y = 0;
    double elapsedTime = 0;
    double distance = 0;
    int element = 0;
};

// A particle as it moves: its state is held in double throughout, so that a move far below the precision
// of its coordinates' file format still advances it.
struct TransportParticle {
    double x = 0, y = 0;
    int element = 0;  // 0: outside the flow system
    double elapsedTime = 0;
    double distance = 0;                  // travelled
    std::vector<ParticlePathPoint> path;  // the points of the step last tracked
};

// What the solver takes of the seepage data file the transport rests on.
struct SeepageSummary {
    int analysisKind = 0;
    int view = 0;
    long long nodeCount = 0;
    long long elementCount = 0;
    std::vector<TimeStepRecord> timeSteps;
};

// The time weighting of the step: backward or central difference.
constexpr double kBackwardDifference = 1.0;
constexpr double kCentralDifference = 0.5;

// The decay constant of a half-life: ln 2 over it, none for a half-life of 0.
float DecayConstant(float halfLife);

struct TransportProblem {
    std::string dataFilePath;
    std::string basePath;  // the data file's path without its extension
    std::string title, comments, date, time;

    int analysisKind = kAdvectionDispersion;
    int view = kTwoDimensional;
    int trackingDirection = kForwardTracking;
    double timeWeight = kBackwardDifference;
    float poleX = 0, poleY = 0;
    int maxIterations = 1;
    float tolerancePercent = 1;

    std::vector<TransportNode> nodes;
    std::vector<NodeConcentration> concentrations;
    std::vector<SolverElement> elements;
    std::vector<TransportMaterial> materials;
    std::vector<SolverFunction> diffusionFunctions;
    std::vector<SolverFunction> adsorptionFunctions;
    std::vector<BoundaryFunction> boundaryFunctions;
    std::vector<TimeStepRecord> timeSteps;
    std::vector<TransportEdge> edges;
    std::vector<TransportFluxSection> fluxSections;
    std::vector<TransportParticle> particles;
    SeepageSummary seepage;

    int NodeCount() const { return static_cast<int>(nodes.size()); }
    int ElementCount() const { return static_cast<int>(elements.size()); }
    const TransportMaterial& MaterialOf(const SolverElement& element) const {
        return materials[static_cast<std::size_t>(element.material - 1)];
    }
    bool Active(const SolverElement& element) const { return MaterialOf(element).conductivityFunction != 0; }
};

// The dispersion coefficients and the numbers the .n file reports, per integration point.
enum PointCoefficient {
    kDxx = 0,
    kDyy = 1,
    kDxy = 2,
    kPecletX = 3,
    kPecletY = 4,
    kCourantX = 5,
    kCourantY = 6,
    kPointCoefficients = 7,
};

// The masses per integration point.
enum PointMass {
    kTotalMass = 0,
    kFluidMass = 1,
    kSolidMass = 2,
    kAdsorptionSlope = 3,
    kAdsorbed = 4,
    kDissolved = 5,      // theta c
    kSorbedDensity = 6,  // dry density times S(c)
    kPointConcentration = 7,
    kPointMasses = 8,
};

// The working tables and values of one run.
struct TransportRunState {
    int startStep = 1;
    int currentStep = 0;
    int iteration = 1;
    bool iterative = false;  // some material adsorbs: the steps iterate
    bool converged = false;

    std::vector<int32_t> nodeCodes;  // NODE_FREE, NODE_PRESCRIBED, NODE_UNUSED
    std::vector<double> rightHandSide;
    std::vector<double> previous;  // the previous step's concentrations, by equation
    std::vector<double> previousLevelLoads;
    // Held apart so that the run's state is replaced whole between runs.
    std::unique_ptr<vh::fe::ThetaStepSystem> system = std::make_unique<vh::fe::ThetaStepSystem>();

    std::vector<int> gaussOffsets;
    int gaussPointTotal = 0;
    // Of the seepage results: Darcy velocity x, y and the water content at every integration point.
    std::vector<float> velocity;       // 2 per point: element block of x's, then of y's
    std::vector<float> waterContent;   // 1 per point
    std::vector<float> pressure;       // 1 per point: the pore-water pressure
    std::vector<double> poreVelocity;  // 2 per node: x, y, for particle tracking
    int particlesInside = 0;           // after the step last tracked
    std::vector<float> coefficients;   // kPointCoefficients per point, an element's quantity by quantity
    std::vector<float> masses;         // kPointMasses per point, the same way
    std::vector<int> exitKind;         // per element: the review of its opened exit side, 0 none
    std::vector<float> dissolvedMass, adsorbedMass;  // per element
    double totalDissolved = 0, totalAdsorbed = 0;

    std::vector<double> massFlux;                 // per node: the boundary's mass flux of the step
    std::vector<TransportFluxTally> fluxTallies;  // one per flux section
    float previousNorm = 0;
    // Made at the run's first iteration when the problem has a data file.
    std::unique_ptr<vh::solvecore::ConvergenceFile> convergence;
    // The saved steps' result rows are made in these on several threads.
    vh::solvecore::RowBlocks resultRows;
};

}  // namespace vh::transport
