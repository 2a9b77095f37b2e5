// The column-by-column factorisation of the skyline profile in the mesh's numbering, without
// reordering: the solver the sparse path replaced, kept as the yardstick its results are held to.
#include "tests/linalg/skyline_reference.h"

#include <algorithm>
#include <cmath>

#include "linalg/double_right_hand_side.h"
#include "linalg/run_channel.h"
#include "linalg/skyline.h"
#include "linalg/skyline_layout.h"
#include "tests/linalg/column_kernels.h"
#include "tests/linalg/run_channel_recorder.h"

namespace vh::linalg {

namespace {

using skyline::Column;
using skyline::DotSegment;
using skyline::FirstRow;
using skyline::HasEquation;

constexpr double kPivotTolerance = 1e-20;

int PivotMessage(int equation) {
    return equation == 0 ? kMsgFirstPivotFailed : kMsgPivotFailed;
}

// The diagonal as assembled. The first equation passes at exactly the tolerance, later ones do not; a
// value that is not a number fails both comparisons.
bool AssembledPivotUsable(double a, int equation) {
    return equation == 0 ? std::fabs(a) >= kPivotTolerance : std::fabs(a) > kPivotTolerance;
}

// The diagonal after reduction is the pivot actually divided by: it must be a positive finite number,
// or the solution is made of infinities and NaNs.
bool ReducedPivotUsable(double d) {
    return d > 0.0 && std::isfinite(d);
}

template <class T, class R>
class ColumnFactoriser {
  public:
    ColumnFactoriser(T* values, R* rhs, const int32_t* codes, const int32_t* diag, int n, RunChannel& monitor)
        : values_(values), rhs_(rhs), codes_(codes), diag_(diag), n_(n), monitor_(monitor) {
        for (int j = 0; j < n && !anyWithoutEquation_; ++j)
            anyWithoutEquation_ = !HasEquation(codes, diag, j);
    }

    // 1 when solved, 0 after a message or on a stop.
    int Solve() {
        for (int j = 0; j < n_; ++j) {
            if (j > 0 && !monitor_.IsRunActive()) return 0;
            if (!FactorColumn(j)) return 0;
        }
        if (!monitor_.IsRunActive()) return 0;
        for (int j = 0; j < n_; ++j) {
            if (Active(j)) rhs_[j] = static_cast<R>(rhs_[j] / Column(values_, diag_, j)[j]);
        }
        if (!BackSubstitute()) return 0;
        return SolutionFinite();
    }

  private:
    bool Active(int j) const { return HasEquation(codes_, diag_, j); }

    bool Fail(int equation) {
        monitor_.ShowMessage(PivotMessage(equation), {});
        return false;
    }

    bool FactorColumn(int j) {
        if (codes_[j] == NODE_UNUSED) return true;
        if (!Active(j)) {
            // A node of no element: prescribed, it keeps its value; free, it has no pivot at all.
            return codes_[j] == NODE_PRESCRIBED || Fail(j);
        }
        const auto column = Column(values_, diag_, j);
        if (!AssembledPivotUsable(column[j], j)) return Fail(j);
        const int first = FirstRow(diag_, j);
        if (anyWithoutEquation_) ClearRowsWithoutEquation(column, first, j);
        ReduceColumn(column, first, j);
        const double pivot = ScaleColumn(column, first, j);
        column[j] = static_cast<T>(pivot);
        if (!ReducedPivotUsable(column[j])) return Fail(j);
        return true;
    }

    // Rows without an equation take no part; holding zeros lets the dot products run over whole
    // segments without looking at codes.
    void ClearRowsWithoutEquation(const skyline::ColumnView<T>& column, int first, int j) {
        for (int k = first; k < j; ++k) {
            if (!Active(k)) column[k] = T{0};
        }
    }

    // term(i, j) -= sum of term(k, i) term(k, j) over the rows both columns hold.
    void ReduceColumn(const skyline::ColumnView<T>& column, int first, int j) {
        for (int i = first + 1; i < j; ++i) {
            if (!Active(i)) continue;
            const int top = std::max(FirstRow(diag_, i), first);
            const auto columnI = Column(values_, diag_, i);
            column[i] = static_cast<T>(column[i] - DotSegment(columnI.From(top), column.From(top), i - top));
        }
    }

    // Divides the column by the pivots above it, reduces its pivot and its right-hand side (the forward
    // reduction); returns the reduced pivot.
    double ScaleColumn(const skyline::ColumnView<T>& column, int first, int j) {
        double pivot = column[j];
        double load = rhs_[j];
        for (int k = first; k < j; ++k) {
            if (!Active(k)) continue;
            const double dk = Column(values_, diag_, k)[k];
            const double l = column[k] / dk;
            column[k] = static_cast<T>(l);
            pivot -= l * l * dk;
            load -= rhs_[k] * l;
        }
        rhs_[j] = static_cast<R>(load);
        return pivot;
    }

    bool BackSubstitute() {
        for (int j = n_ - 1; j >= 1; --j) {
            if (!monitor_.IsRunActive()) return false;
            if (!Active(j)) continue;
            const auto column = Column(values_, diag_, j);
            const double x = rhs_[j];
            for (int k = FirstRow(diag_, j); k < j; ++k) {
                if (anyWithoutEquation_ && !Active(k)) continue;
                rhs_[k] = static_cast<R>(rhs_[k] - column[k] * x);
            }
        }
        return true;
    }

    // Valid pivots can still meet an infinite or NaN load; such a result is not a solution. The check
    // is made on the values as the caller will store them.
    int SolutionFinite() {
        for (int j = 0; j < n_; ++j) {
            if (Active(j) && !std::isfinite(static_cast<float>(rhs_[j]))) {
                monitor_.ShowMessage(kMsgPivotFailed, {});
                return 0;
            }
        }
        return 1;
    }

    T* values_;
    R* rhs_;
    const int32_t* codes_;
    const int32_t* diag_;
    int n_;
    RunChannel& monitor_;
    bool anyWithoutEquation_ = false;
};

}  // namespace

int ReferenceSolveSkylineSymmetric(float* values, float* rightHandSide, const int32_t* codes,
                                   const int32_t* diagonalAddresses, int equationCount, RunChannel& monitor) {
    return ColumnFactoriser<float, float>(values, rightHandSide, codes, diagonalAddresses, equationCount,
                                          monitor)
        .Solve();
}

int ReferenceSolveSkylineSymmetricDouble(double* values, float* rightHandSide, const int32_t* codes,
                                         const int32_t* diagonalAddresses, int equationCount,
                                         RunChannel& monitor) {
    return skyline::WithDoubleRightHandSide(
        rightHandSide, equationCount, monitor, kMsgInsufficientMemory, [&](double* rhs) {
            return ColumnFactoriser<double, double>(values, rhs, codes, diagonalAddresses, equationCount,
                                                    monitor)
                .Solve();
        });
}

}  // namespace vh::linalg
