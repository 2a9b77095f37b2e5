#include <cmath>
#include <cstdio>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "linalg/pivot_text.h"
#include "linalg/skyline.h"
#include "linalg/skyline_layout.h"
#include "linalg/sparse_ldu.h"
#include "linalg/unsymmetric_skyline.h"

namespace vh::linalg {

namespace {

using skyline::FirstRow;
using skyline::HasEquation;

constexpr double kPivotTolerance = 1e-20;
// The coupled flow and deformation equations of consolidation mix terms of very different sizes, so
// their solvers let smaller pivots through.
constexpr double kConsolidationPivotTolerance = 1e-28;

// How a solution treats its matrix and tells a pivot that fails.
struct SolutionRules {
    double tolerance = kPivotTolerance;
    // The profile holds the upper triangle only; the lower one is its mirror.
    bool symmetric = false;
    // A reduced pivot that fails is named, with its value, after the message.
    bool namesPivot = false;
    // Which diagonals, as assembled, are named when they fail: none, the first equation in use only (the
    // others are found while an earlier pivot is worked), or every one.
    enum class Assembled { kNone, kFirst, kAll } namesAssembled = Assembled::kNone;
    // A lone equation's diagonal is held to the tolerance too.
    bool testsLoneDiagonal = false;
    // Equation 0's own diagonal, as assembled, is told by messages.firstZeroDiagonal.
    bool firstHasOwnMessage = false;
};

// The equations solved for and the terms of the profile that couple them, off the diagonal only the pairs
// with a non-zero term on either side, so that the ordering sees the mesh rather than the band. Term p of
// the upper triangle has its value at p and its mirror's at termCount + p.
struct CompactSystem {
    std::vector<int32_t> unknowns, columnStart, rows, valuePositions, mirrorPositions;
    std::vector<double> values;
};

template <class T>
void Compact(const T* values, const int32_t* codes, const int32_t* diag, int n, bool symmetric,
             CompactSystem& system) {
    // A symmetric profile has no lower part; its rows are not laid out.
    const UnsymmetricLowerRows lowerRows(diag, symmetric ? 0 : n);
    std::vector<int32_t> unknownOf(n, -1);
    for (int j = 0; j < n; ++j) {
        if (!HasEquation(codes, diag, j)) continue;
        unknownOf[j] = static_cast<int32_t>(system.unknowns.size());
        system.unknowns.push_back(j);
    }
    std::vector<double> upper, lower;
    std::vector<int32_t> diagonals;
    system.columnStart.push_back(0);
    for (const int32_t j : system.unknowns) {
        // Column j above the diagonal and row j left of it, both in order in the profile, each indexed back
        // from its end so that no pointer is formed outside the values.
        const T* diagonal = values + diag[j];
        const T* rowEnd = symmetric ? diagonal : values + (lowerRows.Origin(j) + j);
        for (int i = FirstRow(diag, j); i < j; ++i) {
            const double above = diagonal[i - j], below = rowEnd[i - j];
            if (unknownOf[i] < 0 || (above == 0.0 && below == 0.0)) continue;
            system.rows.push_back(unknownOf[i]);
            upper.push_back(above);
            lower.push_back(below);
        }
        diagonals.push_back(static_cast<int32_t>(system.rows.size()));
        system.rows.push_back(unknownOf[j]);
        upper.push_back(*diagonal);
        lower.push_back(*diagonal);
        system.columnStart.push_back(static_cast<int32_t>(system.rows.size()));
    }
    // Both triangles' values are addressed by 32-bit positions.
    if (system.rows.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max() / 2))
        throw std::bad_alloc();
    const auto terms = static_cast<int32_t>(system.rows.size());
    system.values = std::move(upper);
    system.values.insert(system.values.end(), lower.begin(), lower.end());
    system.valuePositions.resize(terms);
    system.mirrorPositions.resize(terms);
    for (int32_t p = 0; p < terms; ++p) {
        system.valuePositions[p] = p;
        system.mirrorPositions[p] = terms + p;
    }
    for (const int32_t p : diagonals) system.mirrorPositions[p] = p;
}

// The first equation, in the mesh's numbering, that cannot be a pivot whatever the order: a free one
// without storage, or, among several or by the rules, one whose diagonal as assembled is not clear of zero.
// -1 for none.
template <class T>
int UnusableEquation(const T* values, const int32_t* codes, const int32_t* diag, int n, int unknowns,
                     const SolutionRules& rules) {
    for (int j = 0; j < n; ++j) {
        if (codes[j] == NODE_UNUSED) continue;
        if (!HasEquation(codes, diag, j)) {
            if (codes[j] == NODE_FREE) return j;
            continue;
        }
        const double a = values[diag[j]];
        if ((unknowns > 1 || rules.testsLoneDiagonal) && !(std::fabs(a) > rules.tolerance)) return j;
    }
    return -1;
}

template <class T>
int SolveProfile(const T* values, float* rightHandSide, const int32_t* codes, const int32_t* diag, int n,
                 RunChannel& monitor, const UnsymmetricSolverMessages& messages, const SolutionRules& rules) {
    if (n < 1) return 1;
    CompactSystem system;
    std::vector<double> x;
    SparseLdu ldu;
    try {
        Compact(values, codes, diag, n, rules.symmetric, system);
        const int count = static_cast<int>(system.unknowns.size());
        const int unusable = UnusableEquation(values, codes, diag, n, count, rules);
        if (unusable >= 0) {
            using Assembled = SolutionRules::Assembled;
            const bool named =
                HasEquation(codes, diag, unusable) &&
                (rules.namesAssembled == Assembled::kAll ||
                 (rules.namesAssembled == Assembled::kFirst && unusable == system.unknowns[0]));
            if (unusable == 0 && rules.firstHasOwnMessage) {
                monitor.ShowMessage(messages.firstZeroDiagonal, {});
            } else {
                monitor.ShowMessage(messages.zeroDiagonal,
                                    named ? PivotText(unusable, values[diag[unusable]]) : std::string());
            }
            return 0;
        }
        if (!monitor.IsRunActive()) return 0;
        x.resize(count);
        for (int u = 0; u < count; ++u) x[u] = rightHandSide[system.unknowns[u]];
        if (count == 1) {
            // A lone equation is divided by its diagonal, whatever its size.
            x[0] /= system.values[0];
        } else if (count > 1) {
            if (ldu.Analyse(count, system.columnStart.data(), system.rows.data(),
                            system.valuePositions.data(),
                            system.mirrorPositions.data()) != SparseLdu::Status::kDone)
                throw std::bad_alloc();
            SparseLdu::Status status = ldu.Factorise(system.values.data(), rules.tolerance, monitor);
            if (status == SparseLdu::Status::kDone) status = ldu.Solve(x.data(), monitor);
            if (status == SparseLdu::Status::kNoMemory) throw std::bad_alloc();
            if (status == SparseLdu::Status::kPivotFailed) {
                monitor.ShowMessage(messages.zeroDiagonal,
                                    rules.namesPivot
                                        ? PivotText(system.unknowns[ldu.FailedEquation()], ldu.FailedPivot())
                                        : std::string());
            }
            if (status != SparseLdu::Status::kDone) return 0;
        }
    } catch (const std::bad_alloc&) {
        monitor.ShowMessage(messages.noMemory, {});
        return 0;
    }
    // Usable pivots can still meet an infinite load or a lone zero diagonal; the check is made on the
    // values as the caller keeps them.
    for (const double v : x) {
        if (!std::isfinite(static_cast<float>(v))) {
            monitor.ShowMessage(messages.zeroDiagonal, {});
            return 0;
        }
    }
    if (!monitor.IsRunActive()) return 0;
    for (std::size_t u = 0; u < x.size(); ++u) rightHandSide[system.unknowns[u]] = static_cast<float>(x[u]);
    return 1;
}

}  // namespace

std::string PivotText(int equation, double value) {
    char text[96];
    std::snprintf(text, sizeof text, "at equation no. %d, value= %f .", equation, value);
    return text;
}

int SolveProfileUnsymmetric(const float* values, float* rightHandSide, const int32_t* codes,
                            const int32_t* diagonalAddresses, int equationCount, RunChannel& monitor,
                            const UnsymmetricSolverMessages& messages) {
    return SolveProfile(values, rightHandSide, codes, diagonalAddresses, equationCount, monitor, messages,
                        SolutionRules{});
}

int SolveSkylineUnsymmetricBanded(const double* values, float* rightHandSide, const int32_t* codes,
                                  const int32_t* diagonalAddresses, int equationCount, RunChannel& monitor,
                                  const UnsymmetricSolverMessages& messages) {
    return SolveProfile(values, rightHandSide, codes, diagonalAddresses, equationCount, monitor, messages,
                        SolutionRules{});
}

int SolveSkylineUnsymmetricConsolidation(const double* values, float* rightHandSide, const int32_t* codes,
                                         const int32_t* diagonalAddresses, int equationCount,
                                         RunChannel& monitor, const UnsymmetricSolverMessages& messages) {
    SolutionRules rules;
    rules.tolerance = kConsolidationPivotTolerance;
    rules.namesPivot = true;
    rules.namesAssembled = SolutionRules::Assembled::kFirst;
    return SolveProfile(values, rightHandSide, codes, diagonalAddresses, equationCount, monitor, messages,
                        rules);
}

int SolveSkylineSymmetricConsolidation(const double* values, float* rightHandSide, const int32_t* codes,
                                       const int32_t* diagonalAddresses, int equationCount,
                                       RunChannel& monitor, const UnsymmetricSolverMessages& messages) {
    SolutionRules rules;
    rules.tolerance = kConsolidationPivotTolerance;
    rules.symmetric = true;
    rules.namesPivot = true;
    rules.namesAssembled = SolutionRules::Assembled::kAll;
    rules.testsLoneDiagonal = true;
    rules.firstHasOwnMessage = true;
    return SolveProfile(values, rightHandSide, codes, diagonalAddresses, equationCount, monitor, messages,
                        rules);
}

bool EveryDiagonalPositive(const double* values, const int32_t* codes, const int32_t* diagonalAddresses,
                           int equationCount) {
    for (int j = 0; j < equationCount; ++j) {
        if (codes[j] == NODE_UNUSED) continue;
        if (!HasEquation(codes, diagonalAddresses, j) || !(values[diagonalAddresses[j]] > 0.0)) return false;
    }
    return true;
}

}  // namespace vh::linalg
