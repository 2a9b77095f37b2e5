#pragma once
// The stress solver's problem as read from the data file, and the working state of one run over it. Record
// n of a table lives in slot n - 1; an empty table is an empty vector.
#include <cstdint>
#include <string>
#include <vector>

#include "fe/equation_numbering.h"
#include "fe/water_table.h"
#include "solvecore/solver_records.h"
#include "stress/solve/stress_point_arrays.h"

namespace vh::stress {

using vh::solvecore::SolverFunctionPoint;
using vh::solvecore::TimeStepRecord;

struct StressSolverNode {
    float x = 0, y = 0;
    // The constant boundary value of each direction (a displacement, force or spring constant by the
    // type); 0 when the direction has neither a type nor a function.
    float xValue = 0, yValue = 0;
    float rotationValue = 0;
    // The node's applied force and bending moment, kept by the step code.
    float xForce = 0, yForce = 0;
    float moment = 0;
    std::uint8_t fillSurface = 0;
    std::uint8_t onLoadedPressureEdge = 0;
    std::uint8_t xType = 0, xFunction = 0, yType = 0, yFunction = 0;
    std::uint8_t rotationType = 0;  // 1: the rotation is fixed
    std::uint8_t rotationFunction = 0;
    std::uint8_t rotationUnknown = 0;  // the node carries a rotation: it lies on a bending member
};

struct StressSolverElement {
    float thickness = 0;
    std::int32_t nodes[8] = {};  // corners 1-4 (4 = 0 for a triangle), mid-side nodes 5-8; 0 = absent
    int material = 0;
    int integrationOrder = 0;  // 1, 3, 4 or 9 points
    int infinityX = 0, infinityY = 0;
    int fillStep = 0;  // 0 permanent, +n placed at step n, -n removed at step n
    int state = 0;     // activity in the current step
    int slipNeighbour = 0;
};

struct StressSolverMaterial {
    float verticalUnitLoad = 0, ko = 0, horizontalUnitLoad = 0;
    // The model's parameters 1, 3, ..., 13 in p[0..6] and 2, 4, ..., 12 in q[0..5]; p[7] and q[7] the
    // cosine and sine of the model's angle once prepared.
    float p[9] = {};
    float q[9] = {};
    int model = 0;
    int parameterType = 0;  // 1 effective, 2 total, 3 effective undrained
    int bFunction = 0, aFunction = 0;
    int working = 0;
    int hFunction = 0;
    // The volumetric water-content function of the material in the seepage data file of a consolidation
    // problem; 0 when it has none.
    int waterContentFunction = 0;
};

// A function of one of the four tables; the boundary kind, cycle flag and end x only for boundary
// functions.
struct StressSolverFunction {
    int pointCount = 0;
    int boundaryKind = 0;
    int cycle = 0;
    float fitWeight = 0;
    float curveExponent = 1.5f;
    float endX = 0;
    std::vector<SolverFunctionPoint> points;
};

// A structural member along an element side.
struct StressSolverBeam {
    // Once oriented: the side's nodes in the counter-clockwise order of element 1, and its mid-side node.
    int node1 = 0, node2 = 0, midsideNode = 0;
    int element1 = 0, element2 = 0;
    float endForces1[3][3] = {};  // per node slot: x, y, moment
    float endForces2[3][3] = {};
    float axialForce[3] = {}, shearForce[3] = {};
    float ea = 0, ei = 0, ga = 0, length = 0;
    float angle = 0;  // direction from node 1 to node 2, radians
    std::uint8_t kind = 0;
    std::uint8_t active = 0;
};
// The one member kind a data file carries, and the bar it becomes without bending stiffness.
constexpr std::uint8_t kBendingMember = 1;
constexpr std::uint8_t kBarMember = 3;

struct StressSolverPressureEdge {
    int node1 = 0, node2 = 0;
    int element1 = 0, element2 = 0;
    float value1 = 0, value2 = 0;
    float current1 = 0, current2 = 0;
    int function1 = 0, function2 = 0;
    std::uint8_t kind = 0;
    std::uint8_t alongBeam = 0;
};

using WaterTablePoint = vh::fe::WaterTablePoint;

struct StressProblem {
    std::string dataFilePath;
    std::string title, comments, date, time;
    float version = 0;

    int analysisType = 0;  // 1 load/deformation, 3 in-situ, 4 consolidation
    int view = 0;          // 1 plane strain, otherwise axisymmetric
    float unitWeightWater = 0;
    std::uint8_t adjustFill = 1;
    int analysisRead = 0;
    // One kilopascal in the problem's stress unit, and the yield tolerance taken from it.
    float unitScale = 0;
    float yieldTolerance = 0;

    int displacementCheck = 1, loadCheck = 0;
    int maxIterations = 1;
    float displacementTolerance = 1.0f, loadTolerance = 0.0f;

    float poleX = 0, poleY = 0;
    std::vector<WaterTablePoint> waterTable;  // ascending in x
    float maxNegativeHead = 0;

    int symmetricMatrix = 1;         // 0 when the global matrix cannot be symmetric
    int effectiveParameterMode = 0;  // 0, 2 total parameters, 3 undrained effective parameters

    std::vector<StressSolverMaterial> materials;
    std::vector<StressSolverFunction> bFunctions, aFunctions, hFunctions, boundaryFunctions;
    std::vector<StressSolverFunction> waterContentFunctions;  // from the seepage data file
    std::vector<TimeStepRecord> timeSteps;
    std::vector<StressSolverNode> nodes;
    std::vector<StressSolverElement> elements;
    std::vector<StressSolverBeam> beams;
    std::vector<StressSolverPressureEdge> pressureEdges;

    int NodeCount() const { return static_cast<int>(nodes.size()); }
    int ElementCount() const { return static_cast<int>(elements.size()); }
    bool Consolidation() const { return analysisType == 4; }
};

// The elements a step works with: placed and removed at the step (after the set-up: still to be removed
// in the run), and the active ones by the kind of their model.
struct StressActivityCounts {
    int added = 0, removed = 0;
    int activeSolid = 0, inactive = 0;
    int linearElastic = 0, nonlinearElastic = 0, elastoPlastic = 0, slip = 0;
    int largestFillStep = 0;
};

// The values a time-dependent node function takes over the run's steps: for step i (from 1) entry i - 1,
// its increment over the step (the first step's from time 0 is its value) and its value at the step's end.
struct StepFunctionValues {
    struct Step {
        float increment = 0;
        float value = 0;
    };
    std::vector<Step> steps;  // empty for a spring or side function
};

// The equations of a run: the numbering of the nodes' unknowns and the sizes that follow from it, and the
// activity of the step.
struct StressRunState {
    int startStep = 1;
    int currentStep = 1;
    int seepageFailed = 0;
    vh::fe::EquationNumbering numbering;
    int equationCount = 0;
    int dofsPerNode = 0;
    int equationSlotsPerNode = 0;
    int elementMatrixOrder = 0;
    // Per equation: 0 free, 1 prescribed, 9 no equation (nothing active uses it).
    std::vector<std::int32_t> equationCodes;
    StressActivityCounts counts;
    // Whether the step's global matrix may be symmetric: the problem's flag, cleared for non-associated
    // flow.
    int symmetricMatrix = 1;

    // The run's fitted copies of the problem's functions (a spring's ordinates in log10), the per-step
    // values of each boundary function, and E, Poisson's ratio and a spare value per integration point.
    std::vector<StressSolverFunction> bFunctions, aFunctions, hFunctions, boundaryFunctions;
    std::vector<StressSolverFunction> waterContentFunctions;
    std::vector<StepFunctionValues> stepFunctionValues;
    std::vector<float> gaussElasticValues;

    // The state at every integration point, and the displacements summed over the solved steps.
    StressPointArrays points;
    std::vector<float> totalDisplacement;
    // Per element, the forces its slip springs exert at its corners (x and y of corners 1-4) summed over
    // the solved steps; empty until the first step ends.
    std::vector<double> slipSpringForces;
};

}  // namespace vh::stress
