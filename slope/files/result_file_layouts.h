#pragma once
// The result files the slope solver writes beside the data file and the CONTOUR program reads: the
// factor-of-safety file (.fac), the slice-force file (.frc) and the probability file (.pro). The rows as
// written and as read, side by side; a table of any of them begins after a rule line of "=".
#include <cstddef>
#include <string_view>

namespace vh::slope::result_rows {

// The lines the CONTOUR program reads: a longer line is cut there.
inline constexpr std::size_t kLineChars = 124;
// Each file begins with the data file's title, comments, date and time.
inline constexpr int kTitleLines = 4;

// .fac: four title lines, the table head (method, surface count, radii, side function), three column
// heads and the rule; then the rows of every surface; then the summary.
inline constexpr const char* kFactorHeadRead = "%d %*s %d";  // method 1-8, surfaces (data files 3.0 on)
inline constexpr const char* kFactorHeadOldRead = "%d";      // surfaces
// A surface's row: slip, x, y, radius, then iteration, lambda, moment and force. The writer formats the
// first four once for all rows of a surface.
inline constexpr const char* kFactorRowSurface = " %3d%11.3f%11.3f%11.3f";
inline constexpr const char* kFactorRowValues = "%6d%11.4f%11.3f%11.3f";
inline constexpr const char* kFactorRow = " %3d%11.3f%11.3f%11.3f%6d%11.4f%11.3f%11.3f";
static_assert(std::string_view(kFactorRow).substr(0, std::string_view(kFactorRowSurface).size()) ==
                  kFactorRowSurface &&
              std::string_view(kFactorRow).substr(std::string_view(kFactorRowSurface).size()) ==
                  kFactorRowValues);
inline constexpr const char* kFactorFirstRowRead = "%d %f %f %f %*d %*f %f";  // slip, x, y, radius, moment
inline constexpr const char* kFactorRowRead = "%d %*f %*f %*f %*d %f %f %f";  // slip, lambda, moment, force
inline constexpr const char* kFactorSlipRead = "%d";  // the slip number a row begins with
// The finite-element stress method's one row: slip, x, y, radius, factor.
inline constexpr const char* kFactorStressRow = "%3d%11.3f%11.3f%11.3f       %11.3f";
inline constexpr const char* kFactorStressRowRead = "%d %f %f %f %f";
// A method's summary line: x, y, radius, factor, slip number.
inline constexpr const char* kFactorSummary =
    " %12.4f=X-COOR.%12.4f=Y-COOR.%12.4f=RADIUS %10.3f=F.S. %5d=SLIP#";
inline constexpr const char* kFactorSummaryRead = "%f %*s %f %*s %f %*s %f %*s %d";
// Lines between the last surface's rows and the first method's heading of the summary.
inline constexpr int kSummaryHeadLines = 3;

// .frc: title lines, the critical surface's row, then tables each after its rule line.
inline constexpr const char* kForceSurfaceRow = "    %14.6e %14.6e %14.6e   %5d   %7d";
inline constexpr const char* kForceSurfaceRowRead = "%f %f %f %d %d";  // centre x, y, radius, slip, method
inline constexpr const char* kForceGeometryRow = "%3d %14.6e %14.6e %14.6e %14.6e %14.6e %14.6e %14.6e";
inline constexpr const char* kForceGeometryRowRead = "%d %f %f %f %f %f %f %f";
inline constexpr const char* kForceGeometryStartRead = "%d %f %f %f";  // slice, x, top and bottom left
inline constexpr const char* kForceHeadingRead = "%*s %f %*s %f";      // "<method>_Fm= f  Applied_Lambda= l"
inline constexpr const char* kForceLoadsRead = "%*d %f %f %f %f %f %f %f";
inline constexpr const char* kForceWeightsRead = "%*d %f %f %f %f %f %f %f %f";
inline constexpr const char* kForceOrdinaryRead = "%*d %f %f %f %f";
inline constexpr const char* kForceMethodRead = "%*d %f %f %f %f %f %f %f %f";
inline constexpr const char* kForceMethodOldRead = "%*d %f %f %f %f %f %f";  // without phi and cohesion
inline constexpr const char* kForceStressBaseRead = "%*d %f %f %f %f %f %f %f %f";
inline constexpr const char* kForceStressFactorRead = "%*s %f";
inline constexpr const char* kForceStressRead = "%*d %f %f %f %f %f %f";
inline constexpr const char* kForceNodeCountRead = "%*s %d";
inline constexpr const char* kForceNodeRead = "%d %f";

// .pro: four title lines, two blank lines, the summary head and its rule; a summary row per method (its
// label padded to nine characters, then mean, deviation, reliability index and probability of failure);
// a blank line, the trial table's head and rule, and a row per trial.
inline constexpr const char* kProbabilityHead = "Method     Mean_FOS   SD_FOS     R_Index    F_Prob";
inline constexpr int kProbabilityHeadRule = 51;
inline constexpr const char* kProbabilitySummaryValues = "%7.3f %10.3f %10.3f %12.5f";
inline constexpr const char* kProbabilitySummaryRead = "%f %f %f %f";
// The three rows every method but the finite-element stress method begins with.
inline constexpr const char* kProbabilityOrdinary = "Ordinary ";
inline constexpr const char* kProbabilityBishop = "Bishop   ";
inline constexpr const char* kProbabilityJanbu = "Janbu    ";
// A trial's row: its number and its factors (Ordinary, Bishop, Janbu and the own method's; the finite-
// element stress method's alone).
inline constexpr const char* kProbabilityTrialNumber = "%5d";
inline constexpr const char* kProbabilityTrialFactor = " %10.3f";
inline constexpr const char* kProbabilityTrialRead = "%d %f %f %f %f";

// The own method's summary row label (none for method 1), the trial table's head and the width of its rule,
// by the method's number in the data file (1-8).
struct ProbabilityMethodRows {
    const char* label;
    const char* trialHead;
    int rule;
};

constexpr ProbabilityMethodRows ProbabilityRowsOf(int method) {
    switch (method) {
        case 2:
            return {"Spencer  ", "Trial #    Ordinary   Bishop     Janbu      Spencer", 51};
        case 3:
            return {"M-P      ", "Trial #    Ordinary   Bishop     Janbu      M-P", 51};
        case 4:
            return {"GLE      ", "Trial #    Ordinary   Bishop     Janbu      GLE", 51};
        case 5:
            return {"C. Eng#1 ", "Trial #    Ordinary   Bishop     Janbu      C. Eng#1", 52};
        case 6:
            return {"C. Eng#2 ", "Trial #    Ordinary   Bishop     Janbu      C. Eng#2", 52};
        case 7:
            return {"L-K      ", "Trial #    Ordinary   Bishop     Janbu      L-K", 51};
        case 8:
            return {"FEM      ", "Trial #    FEM", 18};
        default:
            return {nullptr, "Trial #    Ordinary   Bishop     Janbu ", 41};
    }
}

}  // namespace vh::slope::result_rows
