/*
 * Writes the factors of a trial surface as text rows and reads such rows back as a graph over
 * lambda. SlipFactorRows chooses between the GLE list, an error text and a single row laid out for
 * the method. BuildLambdaGraphData knows only the text, so the graph depends on each usable row
 * beginning with lambda, moment factor and force factor in that order.
 */
#include "slope/contour/slip_factor_rows.h"

#include <cstdio>
#include <new>

#include "platform/base/format.h"
#include "platform/base/string_table.h"

namespace vh::slope {
namespace {

// Slots 0 to 2 hold the ordinary, Bishop and Janbu factors; this one holds the factor of the
// analysis's own method.
constexpr int kSlotOwn = 3;
constexpr int kErrorNumberTexts = 710;  // "Error 999:  " to "Error 990:  "
constexpr int kErrorTexts = 720;        // "Solution cannot converge", ...

constexpr const char* kLambdaRow = "%1.4f         %1.3f               %1.3f";
constexpr const char* kForceRow = "%1.4f                                  %1.3f";
constexpr const char* kLambdaOnly = "%1.4f         ";

// The code of a factor without a solution, 0 (999) to -9 (990).
int ErrorCode(float factor) {
    return static_cast<int>(factor - 999.0f);
}

std::string ErrorRow(float factor, bool numbered) {
    // The code is 0 or negative, so subtracting it counts upwards through the strings: factor 995
    // gives -4 and the ids 714 and 724.
    const int code = ErrorCode(factor);
    return (numbered ? vh::LoadResString(kErrorNumberTexts - code) : std::string()) +
           vh::LoadResString(kErrorTexts - code);
}

std::vector<std::string> GleRows(const SlopeResultProblem& p, int slip) {
    std::vector<std::string> rows;
    // The GLE list is checked separately from the surface list, whose bounds the caller has
    // already tested along with slip >= 1.
    if (slip > static_cast<int>(p.surfaces.gle.size())) return rows;
    const GleResult& gle = p.surfaces.gle[static_cast<std::size_t>(slip - 1)];
    const SlipSurfaceResult& result = p.surfaces.surfaces[static_cast<std::size_t>(slip - 1)];
    // A moment factor of 0 marks the end of the rows the solver filled.
    for (int k = 0; k < kGleRows && gle.moment[static_cast<std::size_t>(k)] != 0; ++k) {
        const float fm = gle.moment[static_cast<std::size_t>(k)];
        const float ff = gle.force[static_cast<std::size_t>(k)];
        // The test for the final row comes first, so that k + 1 is never read beyond the table.
        const bool last = k == kGleRows - 1 || gle.moment[static_cast<std::size_t>(k + 1)] == 0;
        // The first row is the solver's start at lambda 0, whatever the list's first value; the last its
        // solution.
        float lambda = k == 0 ? 0.0f : p.data.settings.lambda[static_cast<std::size_t>(k)];
        if (last) lambda = result.lambda;
        if (fm < kFirstFactorCode && ff < kFirstFactorCode) {
            rows.push_back(vh::Format(kLambdaRow, lambda, fm, ff));
            continue;
        }
        // When both factors are codes, the moment factor's is reported. The last row gives the
        // numbered error without a lambda, an earlier one its lambda followed by the plain text.
        const float code = fm >= kFirstFactorCode ? fm : ff;
        rows.push_back(last ? ErrorRow(code, true) : vh::Format(kLambdaOnly, lambda) + ErrorRow(code, false));
    }
    return rows;
}

}  // namespace

bool ListsLambdaRows(const SlopeResultProblem& problem) {
    return problem.data.settings.method == AnalysisMethod::GeneralLimitEquilibrium &&
           problem.viewedSlot == kSlotOwn;
}

std::vector<std::string> SlipFactorRows(const SlopeResultProblem& p, int slip) {
    if (slip < 1 || slip > static_cast<int>(p.surfaces.surfaces.size())) return {};
    if (ListsLambdaRows(p)) return GleRows(p, slip);
    const int slot = p.viewedSlot;
    if (slot < 0 || slot >= kMethodSlots) return {};
    const float shown = p.shown[static_cast<std::size_t>(slot)].factor;
    // The error is judged by the factor the slot shows, while the numbers below come from surface
    // `slip`; they belong together only while that surface is the one shown.
    if (shown >= kFirstFactorCode) return {ErrorRow(shown, true)};
    const SlipSurfaceResult& r = p.surfaces.surfaces[static_cast<std::size_t>(slip - 1)];
    switch (slot) {
        case 0:
            // Lambda is written as 0. The row has only two numbers, so BuildLambdaGraphData makes
            // no point of it, and the same holds for the rows in kForceRow.
            return {vh::Format("%1.4f         %1.3f", 0.0, r.ordinary)};
        case 1:
            return {vh::Format("%1.4f         %1.3f", 0.0, r.bishop)};
        case 2:
            return {vh::Format(kForceRow, 0.0, r.janbu)};
        default:
            break;
    }
    switch (p.data.settings.method) {
        case AnalysisMethod::Spencer:
        case AnalysisMethod::MorgensternPrice:
            return {vh::Format(kLambdaRow, r.lambda, r.moment, r.force)};
        case AnalysisMethod::CorpsOfEngineers1:
        case AnalysisMethod::CorpsOfEngineers2:
        case AnalysisMethod::LoweKarafiath:
            return {vh::Format(kForceRow, 0.0, r.force)};
        case AnalysisMethod::FiniteElementStress:
            // For this method the moment field carries its single factor.
            return {vh::Format("  %1.3f", r.moment)};
        default:
            return {};
    }
}

bool BuildLambdaGraphData(const std::vector<std::string>& rows, SlopeGraphData& data) {
    data = SlopeGraphData{};
    struct Point {
        double lambda, moment, force;
    };
    std::vector<Point> points;
    try {
        for (const std::string& row : rows) {
            float lambda = 0, moment = 0, force = 0;
            // An error row yields fewer than three numbers and ends the reading, so later rows are
            // left out even if they are complete.
            if (std::sscanf(row.c_str(), "%f %f %f", &lambda, &moment, &force) != 3) break;
            Point point{lambda, moment, force};
            // Insertion keeps rows of equal lambda in their order.
            auto at = points.end();
            while (at != points.begin() && (at - 1)->lambda > point.lambda) --at;
            // The GLE solution comes last in the rows but often lies between the lambdas tried:
            // after 0, 0.2 and 0.4, a solution at 0.27 is inserted before 0.4.
            points.insert(at, point);
        }
        // A single point makes no line; the data are still empty from the reset above.
        if (points.size() < 2) return false;
        data.x.resize(points.size() * 2);
        data.y.resize(points.size() * 2);
    } catch (const std::bad_alloc&) {
        data = SlopeGraphData{};
        return false;
    }
    data.rows = static_cast<int>(points.size());
    data.series = 2;
    for (std::size_t r = 0; r < points.size(); ++r) {
        // The two series alternate within a row and share its lambda, so row 3 fills places 6 and
        // 7.
        data.x[2 * r] = data.x[2 * r + 1] = points[r].lambda;
        data.y[2 * r] = points[r].moment;
        data.y[2 * r + 1] = points[r].force;
    }
    return true;
}

}  // namespace vh::slope
