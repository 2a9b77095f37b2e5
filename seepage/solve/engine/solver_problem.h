#pragma once
// The seepage solver's problem model: settings and tables as the data file gives them, normalised for the
// solution, and the working tables of a run. Record n of a table lives in slot n - 1; the table's size is
// its slot count.
#include <atomic>
#include <string>
#include <vector>

#include "fe/section_geometry.h"
#include "fe/water_table.h"
#include "linalg/skyline.h"
#include "linalg/sparse_symmetric_system.h"
#include "platform/base/file_fingerprint.h"
#include "solvecore/convergence_file.h"
#include "solvecore/flux_section_crossings.h"
#include "solvecore/ordered_rows.h"
#include "solvecore/solver_records.h"

namespace vh::seepage {

using SolverFunctionPoint = vh::solvecore::SolverFunctionPoint;
// Conductivity, water-content and modifier functions.
using SolverFunction = vh::solvecore::SolverFunction;
using SolverElement = vh::solvecore::SolverElement;
using TimeStepRecord = vh::solvecore::TimeStepRecord;

struct SolverBoundaryFunction {
    int baseType = 0;    // 1 H vs time, 2 Q vs time, 3 q vs time, 6 H vs volume
    int optionFlag = 0;  // 1 for the variants with an option (types 4, 5, 7)
    int pointCount = 0;
    int cycleFlag = 0;
    float endValue = 0;   // x of the last point
    float volumeSum = 0;  // per step: cumulative volume of the nodes that follow this H vs volume function
    float fitWeight = 0;
    float curveExponent = 1.5f;
    std::vector<SolverFunctionPoint> points;
};

struct SolverNode {
    float x = 0, y = 0;
    float z = 0;  // elevation in plan view
    float boundaryValue = 0;
    float concentration = 0;
    float constantBoundaryValue = 0;
    float consolidationHeadIncrement = 0;
    float planArea = 0;  // tributary area of a plan-view q node
    float qFlux = 0;     // nodal flux of the node's unit-flux boundaries for the current step
    float qWeight = 0;   // length (or radius-weighted) share of those boundaries
    int boundaryType = 0;
    int boundaryFunction = 0;
    int reviewKind = 0;
    int modifierFunction = 0;
};

struct SolverMaterial {
    int conductivityFunction = 0;  // 0 makes the material, and its elements, inactive
    int waterContentFunction = 0;
    float kRatio = 1;
    float kDirection = 0;  // degrees, counter-clockwise from the x axis
};

using FluxSectionLine = vh::fe::SectionLine;

struct SolverFluxSection {
    int segmentCount = 0;
    std::vector<FluxSectionLine> lines;
};

// One chord of a flux section through one element, with its flows.
struct FluxSegment : vh::solvecore::SectionCrossing {
    float seepage = 0;
    float storage = 0;
    float gravity = 0;
};

struct FluxSectionTotals {
    int segmentCount = 0;
    float seepage = 0;
    float storage = 0;
    float gravity = 0;
    std::vector<FluxSegment> segments;
};

using SolverEdgeBoundary = vh::solvecore::SolverEdgeBoundary;

using WaterTablePoint = vh::fe::WaterTablePoint;

struct NodeHeadRecord {
    float head = 0;
    float previousHead = 0;
    float cumulativeVolume = 0;
};

enum SeepageAnalysisType {
    kNoAnalysis = 0,
    kSteadyState = 1,
    kTransient = 2,
    kConsolidation = 3,
    kDensity = 4
};
// The analyses that step through time; their systems carry a storage term.
inline bool IsTimeDependent(int analysisType) {
    return analysisType == kTransient || analysisType == kConsolidation || analysisType == kDensity;
}
enum SeepageView { kTwoDimensional = 1, kAxisymmetric = 2, kPlanView = 3 };

// Largest material and function counts: the problem definition keeps them in bytes.
constexpr int kMaxMaterialOrFunctionCount = 255;

struct SolverProblem {
    std::string dataFilePath;
    std::string resultBasePath;
    int fileNameOffset = 0;
    int analysisType = 0;
    int view = kTwoDimensional;
    float unitWeightOfWater = 9.807f;
    int doublePrecision = 0;
    int maxIterations = 10;
    float tolerancePercent = 1;
    float kMaxChange = 1, kRateOfChange = 1.1f, kMinChange = 0.0001f;
    float kChangeFactor = 1;
    std::string projectTitle, projectComments;
    std::string lastSavedDate, lastSavedTime;
    float poleX = 0, poleY = 0;
    float referenceConcentration = 1, relativeDensity = 1;
    float densityFactor = 0;
    float maxNegativePressureHead = 0;

    std::vector<SolverNode> nodes;  // also the equations: node n is equation n - 1
    std::vector<SolverElement> elements;
    std::vector<SolverMaterial> materials;
    std::vector<SolverFunction> conductivityFunctions;
    std::vector<SolverFunction> waterContentFunctions;
    std::vector<SolverFunction> modifierFunctions;
    std::vector<SolverBoundaryFunction> boundaryFunctions;
    std::vector<TimeStepRecord> timeSteps;
    int timeStepCount = 0;  // may be 0 while one record is held
    std::vector<SolverFluxSection> fluxSections;
    std::vector<FluxSectionTotals> fluxSectionTotals;
    std::vector<SolverEdgeBoundary> edgeBoundaries;
    std::vector<WaterTablePoint> waterTable;
    std::vector<NodeHeadRecord> nodeHeads;
    // The data file as it was when the tables were read from it; not valid once a run has begun to change
    // them.
    std::string loadedPath;
    vh::FileFingerprint loadedFile;

    int NodeCount() const { return static_cast<int>(nodes.size()); }
    int ElementCount() const { return static_cast<int>(elements.size()); }
};

struct GaussPointVelocityRecord {
    int element = 0;
    int point = 0;
    float vx = 0, vy = 0;
    float gx = 0, gy = 0;
};

// The seepage convergence file: ".cnv" beside the data file, its rule 77 wide, the seepage messages.
inline constexpr vh::solvecore::ConvergenceFileLayout kSeepageConvergenceFile{".cnv", 77, 1025, 1038, 1193};

// What the convergence test keeps from one iteration to the next, and the run's convergence file.
struct SeepageConvergenceState {
    enum Direction { kFalling = 1, kRising = 2 };
    float previousNorm = 0;
    int lastDirection = kRising;
    vh::solvecore::ConvergenceFile file{kSeepageConvergenceFile};
    int dataExist = 0;  // 1 once the run made the file, or it was read for the graph
};

// Working tables and run values of one solution.
struct SeepageRunState {
    int startStep = 1;
    int currentStep = 0;
    int iteration = 1;
    // Where the initial heads come from: 0 the data file, 1 a head file, 2 head and K files, 3 pore
    // pressures, 4 a head file and pore pressures.
    int initialConditionKind = 0;
    int useSumVolume = 1;
    int initialSource = 0;  // 6 water table, 5 head file, 4 pore-pressure file (reported to the coupling)
    std::string initialHeadFile, initialKFromFile, initialPwpFile;

    int equationCount = 0;
    std::vector<int> nodeCodes;
    std::vector<float> rightHandSide;
    std::vector<int> diagonalAddresses;  // of the profile: a node whose column is empty has no equation
    // The global matrix, in double whatever the problem's precision flag: only the terms the elements
    // couple are stored, and its factor is kept while the matrix stays the same.
    vh::linalg::SparseSymmetricSystem system;
    std::vector<double> solution;  // the right-hand side and the heads worked in double

    std::vector<int> gaussOffsets;  // first integration point of each element
    int gaussPointTotal = 0;
    std::vector<float> gaussState;    // per element 4 planes of p values: K, pressure, water content, slope
    std::vector<float> previousLogK;  // per point: log10 Kx of the previous evaluation
    std::vector<float> gaussPointValues;   // per point: a value to be averaged onto the nodes
    std::vector<float> densityNodeValues;  // a density run's node loads of the iteration, times its increment

    SeepageConvergenceState convergence;
    // The rows of the element files as they are made, kept from one file and step to the next.
    vh::solvecore::RowBlocks resultRows;
};

}  // namespace vh::seepage
