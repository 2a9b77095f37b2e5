#pragma once
// The stress solver's result files, line by line: displacements and forces per node (d), and per
// integration point the stresses (s), strains (e), pore-water pressures (u) and element states (l). A file
// of each kind is written after every saved step, and an initial-state set ("in") records the state a run
// starts from, in the same layouts. Every file begins with the problem's four title lines, the step line,
// a blank line, the kind's column titles and a rule of '=' characters; readers find the rows after the
// first line that begins with '=' and the elapsed time in the fifth line. The stress and strain rows and
// the pore-water pressure rows are the framework's (framework/core/point_result_rows.h): the slope
// solver reads them too.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/point_result_rows.h"
#include "platform/base/fixed_row.h"

namespace vh::stress {

enum class StressResultKind { Displacement, Stress, Strain, PorePressure, ElementState };

// d, s, e, u, l.
char StressResultLetter(StressResultKind kind);

// The step's file: the base path (the data file's path through its last '.') with the letter and the
// step, two digits at least ("dam." 'd' 7 gives "dam.d07"; step 123 "dam.d123").
std::string StressStepFileName(std::string_view basePath, StressResultKind kind, int step);
// The initial-state file: "dam.din", "dam.sin", ...
std::string StressInitialFileName(std::string_view basePath, StressResultKind kind);

struct StressResultHeader {
    // The title lines as the solver holds them (54, 54, 14 and 14 characters at most).
    std::string_view titles[4];
    int step = 0;
    double elapsedTime = 0;
};

// The eight lines before the rows. The rule is 95 '=' in the displacement file, 85 in the pore-water
// pressure file of a step and 78 in every other file, the initial pore-water pressures included.
std::vector<std::string> StressResultHeadLines(const StressResultHeader& header, StressResultKind kind,
                                               bool initial);

// The elapsed time of the step line ("%d %e"); false when the line holds no finite time.
bool ParseStressStepLine(const char* text, int& step, float& elapsedTime);

// A node's row of the displacement file: "%5d %+14.6E %+14.6E %+14.6E %+14.6E " (with the trailing blank)
// for node, displacement x and y, force x and y; a node with a rotation unknown adds its rotation and
// bending moment, "%5d %+14.6E %+14.6E %+14.6E %+14.6E %+14.6E %+14.6E".
struct StressNodeResultRow {
    std::int32_t node = 0;
    float displacementX = 0.0f;
    float displacementY = 0.0f;
    float forceX = 0.0f;
    float forceY = 0.0f;
    bool hasRotation = false;
    float rotation = 0.0f;
    float moment = 0.0f;
};
std::string_view FormatStressNodeResultRow(vh::FixedRow& row, const StressNodeResultRow& values);
// True when the node and its four values read and every value read is finite; the rotation and moment
// are taken (hasRotation) when the row gives both.
bool ParseStressNodeResultRow(const char* text, StressNodeResultRow& row);

// After the node rows: three blank lines, a rule of 78 '=' and "PRESSUREBOUNDARY %5d" with the number of
// pressure-boundary edges (written with 0 too).
std::vector<std::string> StressPressureBoundaryHeadLines(int edgeCount);
// The count of the PRESSUREBOUNDARY line; false when the line is not one.
bool ParseStressPressureBoundaryLine(const char* text, int& edgeCount);

// "%5d %5d %5d %+14.6E %+14.6E": node 1, node 2, pressure kind, the edge's current values 1 and 2.
struct StressPressureEdgeRow {
    std::int32_t node1 = 0;
    std::int32_t node2 = 0;
    std::int32_t kind = 0;
    float value1 = 0.0f;
    float value2 = 0.0f;
};
std::string_view FormatStressPressureEdgeRow(vh::FixedRow& row, const StressPressureEdgeRow& values);
bool ParseStressPressureEdgeRow(const char* text, StressPressureEdgeRow& row);

// After the pressure edges: three blank lines, "STRUCTURAL ELEMENTS", its column titles and a rule of 78
// '=' (written when there are no beams too).
std::vector<std::string> StressStructuralHeadLines();

// "%5d %5d %+14.6E %+14.6E %+14.6E %+14.6E %+14.6E": beam, node, axial force, shear force, moment, force
// in global x and in global y, all at that node.
struct StressBeamNodeRow {
    std::int32_t beam = 0;
    std::int32_t node = 0;
    float axial = 0.0f;
    float shear = 0.0f;
    float moment = 0.0f;
    float forceX = 0.0f;
    float forceY = 0.0f;
};
std::string_view FormatStressBeamNodeRow(vh::FixedRow& row, const StressBeamNodeRow& values);
bool ParseStressBeamNodeRow(const char* text, StressBeamNodeRow& row);

// The element-state file's row, "%5d%5d%5d%5d     %+15.6E%+15.6E%+15.6E": element, point, the material's
// model (1 to 8), the point's yield state, state values 1 and 2 (by model: Poisson's ratio, cohesion or
// void ratio; modulus, equivalent plastic strain or critical-state pressure) and the largest principal
// stress difference reached.
struct StressPointStateRow {
    std::int32_t element = 0;
    std::int32_t point = 0;
    std::int32_t model = 0;
    std::int32_t yield = 0;
    float state1 = 0.0f;
    float state2 = 0.0f;
    float maxDeviator = 0.0f;
};
std::string_view FormatStressPointStateRow(vh::FixedRow& row, const StressPointStateRow& values);
bool ParseStressPointStateRow(const char* text, StressPointStateRow& row);

}  // namespace vh::stress
