#pragma once
// Seepage problems written as data files, for problems too large to write by hand: a rectangle of 4-node
// elements numbered column by column (so the band stays narrow), its boundary conditions and functions.
// Numbers are written as the data file holds them, to five significant digits.
#include <string>
#include <utility>
#include <vector>

struct TestNode {
    float x = 0, y = 0;
    int boundaryType = 0;  // 0 none, 1 head, 2 flux
    float boundaryValue = 0;
    int reviewKind = 0;
};

struct TestTimeStep {
    float increment = 0;
    float elapsedTime = 0;
    int save = 1;
};

using TestFunction = std::vector<std::pair<float, float>>;  // (x, y) points

struct TestProblem {
    int analysisType = 1;
    int view = 1;
    float unitWeightOfWater = 9.807f;
    int maxIterations = 10;
    float tolerancePercent = 1;
    float kMaxChange = 1, kRateOfChange = 1.1f, kMinChange = 0.0001f;
    std::vector<TestTimeStep> timeSteps;
    std::vector<TestFunction> conductivityFunctions;  // x pressure, y conductivity
    std::vector<TestFunction> waterContentFunctions;  // x pressure, y volumetric water content
    int materialConductivity = 1;
    int materialWaterContent = 0;
    std::vector<TestNode> nodes;
    // 4 corner nodes, counter-clockwise from the upper right, then any mid-side nodes (the first between
    // corners 1 and 2)
    std::vector<std::vector<int>> elements;
    int integrationOrder = 4;
    std::vector<std::vector<float>> fluxSections;  // x1, y1, x2, y2 (one segment each)
    float waterTableElevation = 0;                 // used when hasWaterTable
    bool hasWaterTable = false;
    float maxNegativePressureHead = 0;
    float referenceConcentration = 1, relativeDensity = 1;  // of a density-dependent analysis

    // The data file text, lines ended with CR LF.
    std::string DataFileText() const;
};

// nx x ny elements over [0, length] x [0, height]; node (i, j) (column i from x = 0, row j from y = 0) has
// the number i (ny + 1) + j + 1.
TestProblem RectangleProblem(int nx, int ny, float length, float height);
inline int RectangleNode(int ny, int i, int j) {
    return i * (ny + 1) + j + 1;
}

// A constant conductivity and a constant-slope water-content function over a wide pressure range.
TestFunction ConstantFunction(float value);
TestFunction LinearFunction(float atZero, float slope);

// A column 2 high and 1 wide of 20 elements, hydrostatic under a water table at 1 and drained through
// its base over the given number of steps of 1e4, each saved: unsaturated flow that needs iterations.
TestProblem DrainingColumnProblem(int steps);

// Writes text to path as it stands. True on success.
bool WriteTextFile(const std::string& path, const std::string& text);
