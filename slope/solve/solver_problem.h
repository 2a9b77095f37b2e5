#pragma once
// The tables of one slope problem as the solver holds it: what the data file gives, with every point
// reference already turned into coordinates. One object is one run's state, so two problems can be read
// and analysed side by side.
#include <array>
#include <string>
#include <vector>

#include "numerics/function_point.h"

namespace vh::slope {

constexpr int kMostPoints = 1000;
constexpr int kMostSoilLines = 50;
constexpr int kMostLinePoints = 50;
constexpr int kMostSoils = 50;
constexpr int kMostGridValues = 50;
constexpr int kMostSlices = 150;
constexpr int kSliceSlots = 160;
constexpr int kPolylineSlots = 52;
constexpr int kTensionCrackSlots = 55;
constexpr int kSideFunctionPoints = 9;
constexpr int kLambdaValues = 6;

// Two points closer than this in both coordinates are the same point.
constexpr float kGeometryTolerance = 0.00001f;

struct Point2 {
    float x = 0;
    float y = 0;
};

// A polyline of 52 slots: slots 1..50 hold the line's points in order, slots 0 and 51 are extension
// points beyond the ground line's ends. An empty slot holds (0, 0).
using PolylineSlots = std::array<Point2, kPolylineSlots>;

struct PointRecord {
    float number = 0;
    float x = 0;
    float y = 0;
};

// The strength columns of one soil; which of them a strength model uses stands in soil_columns.h.
struct SoilColumns {
    int model = 0;
    float unitWeight = 0, unitWeightDev = 0;
    float unitWeightAbove = 0, unitWeightAboveDev = 0;
    float cohesion = 0, cohesionDev = 0;
    float phi = 0, phiDev = 0;
    float phi2 = 0, phi2Dev = 0;
    float normalBreak = 0, normalBreakDev = 0;
    float cohesionRate = 0, cohesionRateDev = 0;
    float cohesionMax = 0, cohesionMaxDev = 0;
    float datum = 0, datumDev = 0;
    float verticalCohesion = 0, verticalCohesionDev = 0;
    float verticalPhi = 0, verticalPhiDev = 0;
    float undrainedTop = 0, undrainedTopDev = 0;
    float undrainedRate = 0, undrainedRateDev = 0;
    float cohesionRatio = 0, cohesionRatioDev = 0;
    float tauSigmaRatio = 0, tauSigmaRatioDev = 0;
    float phiB = 0, phiBDev = 0;
    float cPhiCorrelation = 0, phiPhi2Correlation = 0;
    int function1 = 0;  // the advanced function (F1)
    int shearNormalFunction = 0;
    int anisotropicFunction = 0;
    bool normalStressDependent = false;
    bool usesShearNormalFunction = false;
    float poreAirPressure = 0;
    float ru = 0;
    int ruFlag = 0;
    int piezometricLine = 0;  // 1-based in the piezometric-line table, 0 none
    // The unit weights the slices weigh with: scaled by the vertical seismic coefficient before a run.
    float effectiveUnitWeight = 0, effectiveUnitWeightAbove = 0;
};

// A strength function's point: x, y and the slope the fit gives it (0 until the function is fitted), in
// the layout the shared function spline fits and evaluates.
using FunctionPoint = vh::numerics::FunctionPoint;

struct StrengthFunction {
    int pointCount = 0;
    float fitWeight = 0;
    float exponent = 0;
    std::vector<FunctionPoint> points;
};

struct GridValuePoint {
    float x = 0;
    float y = 0;
    float value = 0;
};

struct LineLoad {
    float x = 0, y = 0;
    float magnitude = 0, direction = 0, magnitudeDev = 0;
};

struct Anchor {
    int outsidePoint = 0, insidePoint = 0;
    float magnitude = 0, bondedLength = 0;
    int option = 0;
};

struct PressureBoundary {
    std::vector<int> points;  // point numbers, at most 50
    float pressure = 0;
    int option = 0;
};

struct MeshElement {
    std::array<int, 8> nodes{};
    int integrationOrder = 0;
};

// A node's stresses carried from the stress program's integration points: normal x, normal y, a slot the
// slice analysis keeps for itself, shear xy.
struct NodeStress {
    float sx = 0, sy = 0, spare = 0, txy = 0;
};

// The grid-of-values interpolant once it is set up: the points, the ranges that scale them and the
// solution of its system (a weight per point, then the three drift coefficients).
struct GridInterpolation {
    bool ready = false;
    double xRange = 1, yRange = 1;
    std::vector<GridValuePoint> points;
    std::vector<double> solution;
};

// The grid of slip centres: corners as coordinates and the steps derived from them.
struct SlipGrid {
    Point2 lowerLeft, lowerRight, upperLeft;
    int xIncrements = 0, yIncrements = 0;
    int activeFlag = 0, passiveFlag = 0;
    float activeAngle = 0, passiveAngle = 0;
    float xStep = 0, yStep = 0;
    float bottomSlope = 0, leftInverseSlope = 0;
};

struct RadiusLines {
    Point2 upperLeft, upperRight, lowerLeft, lowerRight;
    int increments = 0;
    std::vector<float> radii;  // increments + 1 values
};

struct SlipBlock {
    Point2 lowerLeft, lowerRight, upperLeft;
    int xIncrements = 0, yIncrements = 0;
    float startAngle = 0, endAngle = 0;
    int angleIncrements = 0;
    float xStep = 0, yStep = 0;
    float bottomSlope = 0, leftInverseSlope = 0;
    float angleStep = 0;
};

struct SlopeSolverProblem {
    std::string dataFilePath;

    // Analysis options, as integers from the ANALYSIS line.
    int method = 0;
    int poreOption = 0;
    int slipOption = 0;
    float waterUnitWeight = 0;
    int direction = 0;
    float directionSign = 0;  // +1 for direction 1 (right to left), else -1
    int probabilistic = 0;

    std::string title, comments, date, time;

    int sliceCount = 0;
    float tolerance = 0;
    int trialCount = 0;  // Monte Carlo trials, at least 1 once CONVERGE is read

    int sideFunction = 0;
    std::array<Point2, kSideFunctionPoints> sidePoints{};
    std::array<float, kLambdaValues> lambda{};
    int lambdaCount = 0;

    std::vector<PointRecord> points;
    std::vector<PolylineSlots> soilLines;
    std::array<SoilColumns, kMostSoils + 1> soils{};  // by soil number 1..50
    int soilCount = 0;
    std::vector<StrengthFunction> shearNormalFunctions;  // by function number - 1
    std::vector<StrengthFunction> anisotropicFunctions;

    int tensionOption = 0;
    float tensionWaterUnitWeight = 0, tensionAngle = 0;
    float tensionWaterFraction = 0;  // how full of water the crack is, 0 (dry) to 1 (full)
    std::array<Point2, kTensionCrackSlots> tensionLine{};
    int tensionPointCount = 0;

    SlipGrid grid;
    RadiusLines radius;
    bool axisDefined = false;
    Point2 axis;
    float limitLeft = 0, limitRight = 0;
    std::vector<PolylineSlots> slipSurfaces;  // fully specified; points in slots 0..n-1
    SlipBlock leftBlock, rightBlock;
    long long blockSurfaceCount = 0;
    std::vector<PolylineSlots> blockBases, blockTops;

    float poreWaterDev = 0;
    std::vector<PolylineSlots> piezometricLines;
    std::vector<PolylineSlots> pressureContours;
    std::vector<float> contourPressures;
    std::vector<GridValuePoint> gridValues;
    bool gridOfValues = false;

    std::vector<LineLoad> loads;
    std::vector<Anchor> anchors;
    std::vector<PressureBoundary> pressureBoundaries;

    float seismicHorizontal = 0, seismicHorizontalDev = 0, seismicVertical = 0, seismicVerticalDev = 0;

    std::vector<Point2> nodes;
    std::vector<MeshElement> elements;

    // What the pore-pressure sources and the stress file give: the first integration point of every
    // element and their total, the pore pressure of every node (options 7 and 8), the stresses of every
    // node (method 8), the grid interpolant (options 4 to 6), and whether the run has told that a point
    // lay outside the mesh (once per run for pore pressures, once for stresses).
    std::vector<int> gaussOffsets;
    int gaussPointTotal = 0;
    std::vector<float> nodePorePressures;
    std::vector<NodeStress> nodeStresses;
    GridInterpolation gridInterpolation;
    bool toldPorePressureOutsideMesh = false;
    bool toldStressOutsideMesh = false;

    // The running minima of a search and of the critical-surface pass.
    float minOrdinaryMoment = 999.0f, minOrdinaryForce = 999.0f, minBishop = 999.0f, minJanbu = 999.0f;
    float minMethodMoment = 999.0f, minMethodForce = 999.0f;
    float criticalOrdinaryMoment = 999.0f, criticalOrdinaryForce = 999.0f, criticalBishop = 999.0f;
    float criticalJanbu = 999.0f, criticalMethodMoment = 999.0f, criticalMethodForce = 999.0f;
    float lambdaAtMinimum = 999.0f;
    float lowestAcceptableFactor = 0.1f;
    int lastFoundElement = -1;

    // Trial surfaces and slices.
    // Soil 1 without strength (ponded water): the slip-surface geometry starts at soil line 2.
    bool noStrengthTopLayer = false;
    // Surfaces of the search that got 995 because one of their slices could not be analysed.
    long long unanalysableSurfaces = 0;
};

// Empties every table and sets the reset values, keeping the data-file path.
void ResetSolverProblem(SlopeSolverProblem& problem);

// 1-based position of the point whose stored number, rounded down after + 0.00001, is `number`; 0 when
// no point has it.
int FindPointPosition(const SlopeSolverProblem& problem, int number);

// A point number held in a polyline slot before the lookup, as an int (clamped, so that no stored value
// overflows the conversion).
int PointNumberInSlot(float stored);

// The point's coordinates, or (0, 0) when the table has no such point.
Point2 PointCoordinates(const SlopeSolverProblem& problem, int number);

}  // namespace vh::slope
