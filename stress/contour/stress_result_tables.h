#pragma once
// What the stress display keeps of a problem beside the shared result tables: the node conditions, the
// elements' fill or excavation steps and their presence at the shown and the reference step, the
// materials' rows, the boundary functions, the side table, the yield marks of each element's regions, and
// the displacement's scale. Slot for slot with the shared tables (record n in slot n - 1).
#include <cstdint>
#include <string>
#include <vector>

#include "contourcore/fieldtables/field_records.h"
#include "contourcore/problem/result_problem.h"
#include "stress/contour/stress_result_edges.h"
#include "stress/files/stress_data_layout.h"

namespace vh::stress {

// The words of a node's result values (contourcore's ResultNodeValues) in the stress display.
enum StressNodeWord {
    kWordSz = 0,
    kWordPorePressure = 1,
    kWordForceX = 2,
    kWordForceY = 3,
    kWordDeviator = 4,
    kWordStrainX = 5,
    kWordStrainY = 6,
    kWordStrainZ = 7,
    kWordStrainXY = 8,
    kWordPoissonsRatio = 9,
    kWordUndrainedStrength = 10,
    kWordVoidRatio = 11,
    kWordTangentModulus = 12,
    kWordRotation = 13,
    kWordMoment = 14,
    kWordDisplacementX = 15,
    kWordDisplacementY = 16,
    kWordDisplacementMagnitude = 17,
    kWordDisplacementAngle = 18,  // degrees, the direction on the paper
    kWordSx = 19,
    kWordSy = 20,
    kWordTxy = 21,
    kStressNodeWords = 22,
};

// Analysis codes of the stress display.
constexpr std::int32_t kStressLoadDeformation = 711;
constexpr std::int32_t kStressInsitu = 712;
constexpr std::int32_t kStressConsolidation = 713;

// The reference step of every selected step: none, the initial state, or step n (from 1).
using vh::contourcore::kNoReferenceStep;

struct StressNodeConditions {
    float xValue = 0;
    float yValue = 0;
    std::uint8_t xType = 0;  // 0 none, 1 displacement, 2 force, 3 spring
    std::uint8_t yType = 0;
    std::uint8_t xFunction = 0;
    std::uint8_t yFunction = 0;
    std::uint8_t fixedRotation = 0;
};

struct StressElementState {
    std::int32_t fillStep = 0;  // 0 permanent, +n placed at step n, -n removed at step n
    std::uint8_t active = 0;    // at the shown step
    std::uint8_t activeAtReference = 0;
    std::uint8_t yielded[9] = {};  // per region, in region order
};

struct StressBoundaryFunction {
    std::int32_t number = 0;  // 0 a free slot
    std::int32_t kind = 0;
    std::int32_t cycle = 0;
    float exponent = 1.5f;      // of the fitted curve
    std::vector<float> points;  // x, y pairs
};

// How the displacements are drawn: the deformed mesh or vectors, the paper length of the largest in
// millimetres (3) or inches (5), and what the loaded step's largest displacement gives.
constexpr std::int32_t kDrawDeformedMesh = 741;
constexpr std::int32_t kDrawDisplacementVectors = 742;
struct StressDisplacementSettings {
    std::int32_t drawing = kDrawDeformedMesh;
    std::int32_t lengthUnit = 3;
    float maxLength = 10.0f;
    double maxDisplacement = 0;
    double largestX = 0;
    double largestY = 0;
    double magnification = 0;
};

struct StressResultTables {
    std::string dataPath;  // the data file read; the step files are named after it
    std::vector<StressNodeConditions> nodes;
    std::vector<StressElementState> elements;
    std::vector<StressMaterialRow> materials;
    std::vector<StressBoundaryFunction> boundaryFunctions;
    std::vector<StressResultEdge> edges;
    float version = 2.0f;
    std::int32_t analysisKind = kStressLoadDeformation;
    std::int32_t analysisFlag = 0;
    std::int32_t structuralEdgeCount = 0;
    bool noMaterialModel = false;
    StressDisplacementSettings displacement;
    // The shading of the yielded regions (COLORREF: red in the low byte).
    std::uint32_t yieldColour = 0x00FFFF;
};

// The tables of the data file emptied; the displacement settings and the yield colour stay.
void ClearStressDataTables(StressResultTables& tables);

}  // namespace vh::stress
