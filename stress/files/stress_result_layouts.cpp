/*
 * Writes the stress result files' lines and rows as text and reads them back. A Format function
 * clears the caller's FixedRow, adds the fields and returns its view, so the text must be used
 * before the row is filled again. The Parse function beside it scans the same fields in the same
 * order, so the two must change together. The head-line functions only build lists of lines, which
 * the caller has to write. When a row parser returns false its row may be partly filled, while the
 * step-line and edge-count parsers leave their outputs untouched.
 */
#include "stress/files/stress_result_layouts.h"

#include <cmath>
#include <initializer_list>

#include "framework/core/finite_values.h"
#include "framework/core/row_fields.h"
#include "platform/base/format.h"
#include "platform/base/number_parse.h"

namespace vh::stress {

using vh::framework::AllFinite;

namespace {

// As wide as a full node row: 5 for the node and six values of a blank and 14 characters, 5 + 6 x
// 15 = 95.
constexpr int kDisplacementRule = 95;
constexpr int kStepPorePressureRule = 85;
// Also used for the pressure-boundary and structural sections inside the displacement file.
constexpr int kRule = 78;

// The element state leaves the switch for the last return, so every path gives a title string.
const char* ColumnTitles(StressResultKind kind) {
    switch (kind) {
        case StressResultKind::Displacement:
            return "Node#      Displ-X       Displ-Y      Force-X       Force-Y         Rotation     Bending "
                   "Moment";
        case StressResultKind::Stress:
            return "Elem# Pnt#  Stress_X       Stress_Y       Stress_Z       Stress_XY  ";
        case StressResultKind::Strain:
            return "Elem# Pnt#  Strain_X       Strain_Y       Strain_Z       Strain_XY  ";
        case StressResultKind::PorePressure:
            return "Elem# Pnt#    Pore_WP         Exc. PWP ";
        case StressResultKind::ElementState:
            break;
    }
    return "Elem# Pnt# Model# Yield    PR|C|VR        E|EP|PX        Deviator   ";
}

// `initial` matters for pore pressures alone: true falls through to 78.
int RuleLength(StressResultKind kind, bool initial) {
    if (kind == StressResultKind::Displacement) return kDisplacementRule;
    if (kind == StressResultKind::PorePressure && !initial) return kStepPorePressureRule;
    return kRule;
}

// Each line holds three blanks, so a test for an empty string does not find it.
void AddBlankLines(std::vector<std::string>& lines) {
    for (int i = 0; i < 3; ++i) lines.emplace_back("   ");
}

}  // namespace

// Both file names are built from this letter. The run control searches for saved displacement
// files with its own 'd', so a change here must be made there too.
char StressResultLetter(StressResultKind kind) {
    switch (kind) {
        case StressResultKind::Displacement:
            return 'd';
        case StressResultKind::Stress:
            return 's';
        case StressResultKind::Strain:
            return 'e';
        case StressResultKind::PorePressure:
            return 'u';
        case StressResultKind::ElementState:
            break;
    }
    return 'l';
}

// No separator is added: "dam" without its dot would give "damd07".
std::string StressStepFileName(std::string_view basePath, StressResultKind kind, int step) {
    return std::string(basePath) + vh::Format("%c%02d", StressResultLetter(kind), step);
}

// "in" stands where a step file has digits, so the two names cannot collide.
std::string StressInitialFileName(std::string_view basePath, StressResultKind kind) {
    return std::string(basePath) + vh::Format("%cin", StressResultLetter(kind));
}

std::vector<std::string> StressResultHeadLines(const StressResultHeader& header, StressResultKind kind,
                                               bool initial) {
    std::vector<std::string> lines;
    // An empty title still takes its line, which keeps the step line fifth.
    for (std::string_view title : header.titles) lines.emplace_back(title);
    // The time keeps five significant digits: 12.34567 is written as +1.2346E+01, so a comparison
    // with the time read back needs a tolerance.
    lines.push_back(vh::Format("%d   %+12.4E  = Step Number, Elapsed time", header.step, header.elapsedTime));
    lines.emplace_back("   ");
    lines.emplace_back(ColumnTitles(kind));
    lines.emplace_back(static_cast<std::size_t>(RuleLength(kind, initial)), '=');
    return lines;
}

bool ParseStressStepLine(const char* text, int& step, float& elapsedTime) {
    int readStep = 0;
    float readTime = 0.0f;
    if (vh::ScanNumbers(text, "%d %e", &readStep, &readTime) != 2 || !std::isfinite(readTime)) return false;
    step = readStep;
    elapsedTime = readTime;
    return true;
}

std::string_view FormatStressNodeResultRow(vh::FixedRow& row, const StressNodeResultRow& values) {
    row.Clear().Integer(values.node, 5);
    for (float v : {values.displacementX, values.displacementY, values.forceX, values.forceY})
        row.Text(" ").Exponent(v, 14, 6, true);
    // The row ends after its fifth number, and that count tells the parser there is no rotation.
    if (!values.hasRotation) return row.Text(" ").View();
    return row.Text(" ")
        .Exponent(values.rotation, 14, 6, true)
        .Text(" ")
        .Exponent(values.moment, 14, 6, true)
        .View();
}

bool ParseStressNodeResultRow(const char* text, StressNodeResultRow& row) {
    // The reset leaves rotation and moment at 0 in a five-field row, so the finite check below can
    // cover all six values in both layouts.
    row = StressNodeResultRow{};
    const int read =
        vh::ScanNumbers(text, "%d %e %e %e %e %e %e", &row.node, &row.displacementX, &row.displacementY,
                        &row.forceX, &row.forceY, &row.rotation, &row.moment);
    // A row with a rotation but no moment is neither of the two layouts.
    if (read != 5 && read != 7) return false;
    // The field count decides, not the values: a rotation of 0 that was written still counts.
    row.hasRotation = read == 7;
    return AllFinite(
        {row.displacementX, row.displacementY, row.forceX, row.forceY, row.rotation, row.moment});
}

// The rule comes before the keyword line here, but after the titles in the structural section.
std::vector<std::string> StressPressureBoundaryHeadLines(int edgeCount) {
    std::vector<std::string> lines;
    AddBlankLines(lines);
    lines.emplace_back(static_cast<std::size_t>(kRule), '=');
    lines.push_back(vh::Format("PRESSUREBOUNDARY %5d", edgeCount));
    return lines;
}

bool ParseStressPressureBoundaryLine(const char* text, int& edgeCount) {
    constexpr std::string_view kKeyword = "PRESSUREBOUNDARY";
    const std::string_view line(text);
    if (line.substr(0, kKeyword.size()) != kKeyword) return false;
    int count = 0;
    // The keyword has matched, so the text is at least that long and the scan starts within it. A
    // count of 0 is valid.
    if (vh::ScanNumbers(text + kKeyword.size(), "%d", &count) != 1 || count < 0) return false;
    edgeCount = count;
    return true;
}

std::string_view FormatStressPressureEdgeRow(vh::FixedRow& row, const StressPressureEdgeRow& values) {
    row.Clear().Integer(values.node1, 5).Text(" ").Integer(values.node2, 5).Text(" ").Integer(values.kind, 5);
    return row.Text(" ")
        .Exponent(values.value1, 14, 6, true)
        .Text(" ")
        .Exponent(values.value2, 14, 6, true)
        .View();
}

bool ParseStressPressureEdgeRow(const char* text, StressPressureEdgeRow& row) {
    row = StressPressureEdgeRow{};
    return vh::ScanNumbers(text, "%d %d %d %e %e", &row.node1, &row.node2, &row.kind, &row.value1,
                           &row.value2) == 5 &&
           AllFinite({row.value1, row.value2});
}

std::vector<std::string> StressStructuralHeadLines() {
    std::vector<std::string> lines;
    AddBlankLines(lines);
    lines.emplace_back("STRUCTURAL ELEMENTS");
    lines.emplace_back("Elm# Node#     Axial         Shear          Moment");
    lines.emplace_back(static_cast<std::size_t>(kRule), '=');
    return lines;
}

std::string_view FormatStressBeamNodeRow(vh::FixedRow& row, const StressBeamNodeRow& values) {
    row.Clear().Integer(values.beam, 5).Text(" ").Integer(values.node, 5);
    // The two global forces follow the moment, although the section's titles end at the moment.
    for (float v : {values.axial, values.shear, values.moment, values.forceX, values.forceY})
        row.Text(" ").Exponent(v, 14, 6, true);
    return row.View();
}

bool ParseStressBeamNodeRow(const char* text, StressBeamNodeRow& row) {
    row = StressBeamNodeRow{};
    return vh::ScanNumbers(text, "%d %d %e %e %e %e %e", &row.beam, &row.node, &row.axial, &row.shear,
                           &row.moment, &row.forceX, &row.forceY) == 7 &&
           AllFinite({row.axial, row.shear, row.moment, row.forceX, row.forceY});
}

std::string_view FormatStressPointStateRow(vh::FixedRow& row, const StressPointStateRow& values) {
    // No blanks separate these integers: point, model and yield need fewer than five digits to
    // stay apart from the number before them.
    row.Clear().Integer(values.element, 5).Integer(values.point, 5).Integer(values.model, 5);
    row.Integer(values.yield, 5).Text("     ");
    // A value such as +1.500000E+01 takes 13 of its 15 characters, and the padding separates it
    // from the one before.
    for (float v : {values.state1, values.state2, values.maxDeviator}) row.Exponent(v, 15, 6, true);
    return row.View();
}

bool ParseStressPointStateRow(const char* text, StressPointStateRow& row) {
    row = StressPointStateRow{};
    // A field deleted moves the next one into its place (a state value's sign and first digit read as the
    // yield state): the row is held to its seven fields, each whole.
    const char* format = "%d %d %d %d %e %e %e";
    // The count alone misses a deleted field. Without its point, "12 3 6 1 +3.000000E-01" and two
    // more values reads 12, 6, 1, then 3 as yield and .000000E-01 as state 1, still seven fields;
    // the whole-field check refuses the split number.
    return vh::ScanNumbers(text, format, &row.element, &row.point, &row.model, &row.yield, &row.state1,
                           &row.state2, &row.maxDeviator) == 7 &&
           vh::ScannedFieldsWhole(text, format, 7) && AllFinite({row.state1, row.state2, row.maxDeviator});
}

}  // namespace vh::stress
