#pragma once
// The thermal solver's problem: the settings and tables the data file gives, as the solution reads them,
// and the working tables of one run. Record n of a table lives in slot n - 1.
#include <cstdint>
#include <string>
#include <vector>

#include "fe/section_geometry.h"
#include "linalg/sparse_symmetric_system.h"
#include "platform/base/file_save.h"
#include "solvecore/convergence_file.h"
#include "solvecore/flux_section_crossings.h"
#include "solvecore/ordered_rows.h"
#include "solvecore/solver_records.h"

namespace vh::thermal {

using SolverFunctionPoint = vh::solvecore::SolverFunctionPoint;
// Conductivity, unfrozen water content and modifier functions.
using SolverFunction = vh::solvecore::SolverFunction;
using SolverElement = vh::solvecore::SolverElement;
using TimeStepRecord = vh::solvecore::TimeStepRecord;

struct SolverBoundaryFunction {
    int boundaryType = 0;  // 1 T vs time, 2 Q vs time, 3 q vs time
    int constant = 0;
    int pointCount = 0;
    int cycle = 0;
    float endAbscissa = 0;  // x of the last point
    float fitWeight = 0;
    float curveExponent = 1.5f;
    std::vector<SolverFunctionPoint> points;
};

// Boundary kinds of a node.
enum ThermalBoundaryKind {
    kNoBoundary = 0,
    kTemperatureBoundary = 1,  // T
    kNodalFluxBoundary = 2,    // Q
    kUnitFluxBoundary = 3,     // q on element edges (plan view: on the node's area)
    kAreaFluxBoundary = 5,     // q on the node's area in plan view
};

struct SolverNode {
    float x = 0, y = 0;
    float boundaryValue = 0;  // what the step's assembly uses: a temperature or a nodal heat flux
    float storedValue = 0;    // the file's value; 0 with a boundary function
    float planArea = 0;       // plan view: the node's share of the area of the elements around it
    float boundaryFlux = 0;   // the step's flux gathered from q edges (or from the area in plan view)
    int boundaryKind = kNoBoundary;
    int boundaryFunction = 0;
    int modifierFunction = 0;
};

struct NodeTemperature {
    float current = 0;
    float previous = 0;  // the previous iteration's in a steady run, the previous step's in a transient one
};

struct SolverMaterial {
    int conductivityFunction = 0;  // 0: the material and its elements take no part
    int unfrozenFunction = 0;
    float ratio = 1;      // thermal materials are isotropic
    float direction = 0;  // degrees
    float waterContent = 0;
    float unfrozenCapacity = 0;
    float frozenCapacity = 0;
};

using SolverEdgeBoundary = vh::solvecore::SolverEdgeBoundary;

struct ThermalFluxSection {
    std::vector<vh::fe::SectionLine> lines;
};

// One element a flux section crosses, with the heat flowing from its side-1 nodes to its side-2 nodes and
// the rate of storage between them, as summed after the last written step.
struct ThermalFluxCrossing : vh::solvecore::SectionCrossing {
    float heatFlux = 0;
    float storage = 0;
};

// A flux section's crossings, found once before a run, and their sums.
struct ThermalFluxTally {
    float heatFlux = 0;
    float storage = 0;
    std::vector<ThermalFluxCrossing> crossings;
};

enum ThermalAnalysisKind { kSteadyState = 1, kTransient = 2 };
enum ThermalView { kTwoDimensional = 1, kAxisymmetric = 2, kPlanView = 3 };

struct ThermalProblem {
    std::string dataFilePath;
    std::string basePath;  // the data file's path without ".kld"
    std::string title, comments, date, time;

    int analysisKind = kSteadyState;
    int view = kTwoDimensional;
    float latentHeat = 0;              // of water, per volume of water
    float phaseChangeTemperature = 0;  // Tf
    int maxIterations = 0;
    float tolerancePercent = 0;
    int phaseRegionLimit = 1;  // integration points admitted per pass and direction
    float poleX = 0, poleY = 0;

    std::vector<SolverNode> nodes;
    std::vector<NodeTemperature> temperatures;
    std::vector<SolverElement> elements;
    std::vector<SolverMaterial> materials;
    std::vector<SolverFunction> conductivityFunctions;
    std::vector<SolverFunction> unfrozenFunctions;
    std::vector<SolverFunction> modifierFunctions;
    std::vector<SolverBoundaryFunction> boundaryFunctions;
    std::vector<TimeStepRecord> timeSteps;
    std::vector<ThermalFluxSection> fluxSections;
    std::vector<SolverEdgeBoundary> edges;

    int NodeCount() const { return static_cast<int>(nodes.size()); }
    int ElementCount() const { return static_cast<int>(elements.size()); }
    bool Active(const SolverElement& element) const {
        return materials[element.material - 1].conductivityFunction != 0;
    }
};

// The integration-point quantities, each a plane of an element's block.
enum GaussQuantity {
    kPointConductivity = 0,
    kPointTemperature = 1,
    kPointUnfrozenWater = 2,
    kPointUnfrozenSlope = 3,
    kPointHeatCapacity = 4,
    kGaussQuantities = 5,
};

// Where a step's phase change stands: searching for the points that cross Tf, the region found, the
// step's last iteration.
enum PhaseChangeStage { kSearchingRegion = 0, kRegionEstablished = 1, kFinalIteration = 2 };
enum GaussPhase : uint8_t { kNoPhaseChange = 0, kThawing = 1, kFreezing = 2 };

// The thermal convergence file: ".cnp" beside the data file.
inline constexpr vh::solvecore::ConvergenceFileLayout kThermalConvergenceFile{".cnp", 77, 1025, 1038, 1193};

// The working tables and values of one run.
struct ThermalRunState {
    int startStep = 1;
    int currentStep = 0;
    int iteration = 1;
    // The files a transient run starts from (empty: none): the temperatures of a saved step and,
    // optionally, the conductivities its iterations ended with.
    std::string initialTemperatureFile;
    std::string initialMaterialFile;
    // 0 the data file's initial temperatures, 1 an initial temperature file, 2 with it an initial material
    // file whose conductivities the first iteration takes.
    int initialFilesState = 0;

    std::vector<int32_t> nodeCodes;  // NODE_FREE, NODE_PRESCRIBED, NODE_UNUSED
    std::vector<float> rightHandSide;
    std::vector<double> solution;
    vh::linalg::SparseSymmetricSystem system;

    std::vector<int> gaussOffsets;
    int gaussPointTotal = 0;
    std::vector<float> gaussState;  // kGaussQuantities planes per element block
    // Per point, the slope of the unfrozen water content the iterations solve with: the steepest of the
    // step's interval and the last iteration's, held up where the point swings about the phase change.
    std::vector<float> maxSlope;
    // Per point, the last change of its temperature from one iteration to the next, and whether it has
    // turned back in this step.
    std::vector<float> lastChange;
    std::vector<uint8_t> swinging;
    std::vector<uint8_t> phaseFlags;
    int phaseStage = kSearchingRegion;
    int phaseMessageShown = 0;

    float previousNorm = 0;
    vh::solvecore::ConvergenceFile convergenceFile{kThermalConvergenceFile};
    // The convergence file a steady state replaces, kept until the run has written its results.
    vh::KeptFile earlierConvergenceFile;
    // Per iteration of the current step: the points the convergence graph draws.
    std::vector<double> graphIterations, graphNorms;

    std::vector<ThermalFluxTally> fluxTallies;  // one per flux section
    // The blocks the result files' rows are made in, kept from one file and one step to the next.
    vh::solvecore::RowBlocks resultRows;
};

}  // namespace vh::thermal
