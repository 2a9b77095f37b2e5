#pragma once
// What the sparse factorisations share of a pattern: the fill-reducing order (approximate minimum degree,
// postordered so that every subtree is a range of columns), the lower triangle of the permuted matrix with
// where each term's value lies, and the supernodes with the rows below them. It depends on the pattern
// alone, so a symmetric factorisation and an unsymmetric one of the same pattern work the same fronts.
#include <cstdint>
#include <vector>

namespace vh::linalg {

struct SupernodalAnalysis {
    using Index = int32_t;

    int n = 0;
    std::vector<Index> order;  // order[k]: the caller's equation eliminated k-th
    // The lower triangle of P A P^T by column, each term with the position of its value in the caller's
    // values and, for an unsymmetric matrix, the position of its mirror above the diagonal.
    std::vector<Index> lowerStart, lowerRow, lowerSource, mirrorSource;
    // Supernodes: columns first[s] .. first[s + 1] - 1 share the rows below them,
    // rows[rowStart[s]] .. rows[rowStart[s + 1] - 1] (ascending); childCount[s] supernodes hand their
    // Schur complements up to s, and they come just before it in the order.
    std::vector<Index> first, rowStart, rows, childCount;
    int maxFront = 0;

    int Supernodes() const { return static_cast<int>(first.size()) - 1; }
    Index Columns(int s) const { return first[s + 1] - first[s]; }
    Index Below(int s) const { return rowStart[s + 1] - rowStart[s]; }
};

// Analyses the pattern given by its upper triangle compressed by column (the rows of column j at
// rows[columnStart[j]] .. rows[columnStart[j + 1] - 1], each at most j). Term p's value lies at
// valuePositions[p] (at p when null); given mirrorPositions, the matrix is unsymmetric and the value of
// term p's mirror, a(j, row) for a(row, j), lies at mirrorPositions[p]. Throws std::bad_alloc.
void AnalyseSupernodes(int equationCount, const int32_t* columnStart, const int32_t* rows,
                       const int32_t* valuePositions, const int32_t* mirrorPositions,
                       SupernodalAnalysis& analysis);

}  // namespace vh::linalg
