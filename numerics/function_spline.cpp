/*
 * Fits slopes to data points and evaluates the cubic Hermite curve they define. Weighted_Spline
 * builds a tridiagonal system with one row per point, and Tridiag_Solver writes its solution into
 * the slope fields; the evaluators read x, y and slope, so the fit has to come first.
 * SmoothFunctionPoints moves the points onto a smoothing spline but leaves second derivatives in
 * the slope fields, which SmoothAndFitFunction replaces by fitting afterwards. Points and scratch
 * arrays are floats, while the arithmetic between them runs in double.
 */
#include "numerics/function_spline.h"

#include <cmath>
#include <new>
#include <vector>

namespace vh::numerics {

namespace {

void Note(SplineFailures* failures, SplineFailure failure) {
    if (failures != nullptr) failures->Add(failure);
}

// Scratch arrays are zero-filled floats; false (the memory failure noted) when they cannot be had.
bool Allocate(std::vector<float>& array, int size, SplineFailures* failures) {
    try {
        array.assign(static_cast<std::size_t>(size), 0.0f);
    } catch (const std::bad_alloc&) {
        Note(failures, SplineFailure::NotEnoughMemory);
        return false;
    }
    return true;
}

// The slope of an interval, normalised by the ranges of the data when both are non-zero.
double IntervalSlope(double dy, double dx, double rangeX, double rangeY) {
    // Scaling by the ranges makes the weights in Weighted_Spline independent of the units of x and
    // y. When rangeY is 0 all y are equal, so the plain quotient gives 0.
    if (rangeX != 0.0 && rangeY != 0.0) return (dy / rangeY) / (dx / rangeX);
    return dy / dx;
}

// Index k of the interval x[k] <= x < x[k+1] (the last interval for the last x); x is already clamped.
int EnclosingInterval(const FunctionPoint* points, int n, float x) {
    // Bisection that needs n >= 2; hi starts at n - 2 so that point k + 1 exists. The middle is
    // rounded up, otherwise lo = mid could repeat forever with hi = lo + 1. For x values 0, 10,
    // 20, 30 and x = 20, lo goes 0, 1, 2: an inner data point belongs to the interval on its
    // right.
    int lo = 0;
    int hi = n - 2;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (points[mid].x <= x)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

float ClampToData(const FunctionPoint* points, int n, float x) {
    if (x <= points[0].x) return points[0].x;
    if (x >= points[n - 1].x) return points[n - 1].x;
    return x;
}

// The interval of the data that holds x (clamped to the data's range) and x's place in it.
struct IntervalPosition {
    // These refer into the caller's array, so a position must not outlive the points.
    const FunctionPoint& p0;
    const FunctionPoint& p1;
    double h;  // the interval's width
    double t;  // 0 at p0, 1 at p1
};

IntervalPosition LocateInData(const FunctionPoint* points, int n, float x) {
    x = ClampToData(points, n, x);
    const int k = EnclosingInterval(points, n, x);
    const FunctionPoint& p0 = points[k];
    const FunctionPoint& p1 = points[k + 1];
    const double h = static_cast<double>(p1.x) - p0.x;
    return {p0, p1, h, (x - static_cast<double>(p0.x)) / h};
}

}  // namespace

int Tridiag_Solver(FunctionPoint* points, int n, const float* lower, float diagonal, const float* upper,
                   const float* rightHandSides, SplineFailures* failures) {
    if (diagonal == 0.0f || n < 1) return 0;
    // Forward elimination and back substitution without row swaps. g keeps the scaled upper terms
    // for the back pass; lower[0] and upper[n - 1] are never read.
    std::vector<float> g;
    if (!Allocate(g, n, failures)) return 0;
    const double a = diagonal;
    // The slope fields double as the work vector, so a zero pivot met later returns with some of
    // them already overwritten.
    points[0].slope = static_cast<float>(rightHandSides[0] / a);
    double beta = a;
    for (int i = 1; i < n; ++i) {
        g[i] = static_cast<float>(upper[i - 1] / beta);
        beta = a - static_cast<double>(g[i]) * lower[i];
        if (beta == 0.0) return 0;
        points[i].slope = static_cast<float>(
            (rightHandSides[i] - static_cast<double>(lower[i]) * points[i - 1].slope) / beta);
    }
    // Runs from the end because each slope needs the final value of the one after it; the last
    // slope is already final.
    for (int i = n - 2; i >= 0; --i) {
        points[i].slope =
            static_cast<float>(points[i].slope - static_cast<double>(g[i + 1]) * points[i + 1].slope);
    }
    return 1;
}

int Weighted_Spline(FunctionPoint* points, int n, float exponent, SplineFailures* failures) {
    // A function read from a file may hold a single point; the fit needs an interval.
    if (n < 2) {
        Note(failures, SplineFailure::FunctionInvalid);
        return 0;
    }
    // Equal neighbours are refused as well as falling ones, since the interval widths are divisors
    // below.
    for (int i = 0; i + 1 < n; ++i) {
        if (static_cast<double>(points[i + 1].x) - points[i].x <= 0.0) {
            Note(failures, SplineFailure::FunctionInvalid);
            return 0;
        }
    }
    std::vector<float> lower, upper, rhs;
    if (!Allocate(lower, n, failures) || !Allocate(upper, n, failures) || !Allocate(rhs, n, failures))
        return 0;

    // The end rows say 2 * slope + neighbour's slope = 3 * chord slope, the condition for a zero
    // second derivative at the curve's ends. With two points both slopes come out as the chord's
    // slope, a straight line.
    upper[0] = 1.0f;
    rhs[0] = static_cast<float>(3.0 * (static_cast<double>(points[1].y) - points[0].y) /
                                (static_cast<double>(points[1].x) - points[0].x));
    lower[n - 1] = 1.0f;
    rhs[n - 1] = static_cast<float>(3.0 * (static_cast<double>(points[n - 1].y) - points[n - 2].y) /
                                    (static_cast<double>(points[n - 1].x) - points[n - 2].x));

    double xMin = points[0].x, xMax = points[0].x, yMin = points[0].y, yMax = points[0].y;
    for (int i = 1; i < n; ++i) {
        xMin = std::fmin(xMin, points[i].x);
        xMax = std::fmax(xMax, points[i].x);
        yMin = std::fmin(yMin, points[i].y);
        yMax = std::fmax(yMax, points[i].y);
    }
    const double rangeX = xMax - xMin;
    const double rangeY = yMax - yMin;

    for (int i = 1; i + 1 < n; ++i) {
        const double hL = static_cast<double>(points[i].x) - points[i - 1].x;
        const double hR = static_cast<double>(points[i + 1].x) - points[i].x;
        const double dyL = static_cast<double>(points[i].y) - points[i - 1].y;
        const double dyR = static_cast<double>(points[i + 1].y) - points[i].y;
        const double sL = IntervalSlope(dyL, hL, rangeX, rangeY);
        const double sR = IntervalSlope(dyR, hR, rangeX, rangeY);
        // A steep interval gets a smaller weight when the exponent is positive, so the point's
        // slope leans towards its flatter side. With equal widths, sL = 0, sR = 1 and exponent 1,
        // the weights are 1 and 0.5 and lambda is 2/3, the share of the left chord. Exponent 0
        // gives the ordinary cubic spline with a continuous second derivative.
        const double wL = 1.0 / std::pow(1.0 + sL * sL, static_cast<double>(exponent));
        const double wR = 1.0 / std::pow(1.0 + sR * sR, static_cast<double>(exponent));
        const double lambda = hR * wL / (hR * wL + hL * wR);
        // With positive weights lambda lies between 0 and 1, so the two off-diagonal terms add up
        // to 1 against the diagonal 2 passed below. That dominance is what lets Tridiag_Solver
        // work without row swaps.
        lower[i] = static_cast<float>(lambda);
        upper[i] = static_cast<float>(1.0 - lambda);
        rhs[i] = static_cast<float>(3.0 * ((1.0 - lambda) * dyR / hR + lambda * dyL / hL));
    }

    if (!Tridiag_Solver(points, n, lower.data(), 2.0f, upper.data(), rhs.data(), failures)) {
        Note(failures, SplineFailure::FunctionInvalid);
        return 0;
    }
    return 1;
}

namespace {

// The five diagonals (two below to two above) of the smoothing system, row by row.
class BandMatrix {
  public:
    bool Allocate(int rows, SplineFailures* failures) {
        // Qualified because the member's own name hides the free function here.
        return numerics::Allocate(cells_, rows * 5, failures);
    }
    // Holds only for columns at most two away from the row: (3, 4) is cell 3 * 5 + 3 = 18, while a
    // column further off would land in another row's cells.
    float& operator()(int row, int column) { return cells_[row * 5 + (column - row + 2)]; }

  private:
    std::vector<float> cells_;
};

}  // namespace

int SmoothFunctionPoints(FunctionPoint* points, float fitWeight, int n, SplineFailures* failures) {
    if (n < 2) {
        Note(failures, SplineFailure::NeedTwoPoints);
        return 0;
    }
    if (n <= 3) {
        // The slopes are cleared even though x and y stay.
        for (int i = 0; i < n; ++i) points[i].slope = 0.0f;
        return 1;
    }
    // Negated so that a NaN weight is refused too. The failure returns from here to the end of the
    // elimination all come before the first write to the points, which keeps them unchanged on 0.
    if (!(fitWeight > 1e-20f)) {
        Note(failures, SplineFailure::CannotFit);
        return 0;
    }
    // One unknown per inner point: the second derivative there, with both ends fixed at 0.
    const int m = n - 2;
    BandMatrix band;
    std::vector<float> t, y, h, qa, qb, qc, b, gamma;
    const auto scratch = [failures](std::vector<float>& array, int size) {
        return Allocate(array, size, failures);
    };
    if (!band.Allocate(m, failures) || !scratch(t, n) || !scratch(y, n) || !scratch(h, n - 1) ||
        !scratch(qa, m) || !scratch(qb, m) || !scratch(qc, m) || !scratch(b, m) || !scratch(gamma, m)) {
        return 0;
    }

    double xMin = points[0].x, xMax = points[0].x;
    for (int i = 1; i < n; ++i) {
        xMin = std::fmin(xMin, points[i].x);
        xMax = std::fmax(xMax, points[i].x);
    }
    const double rangeX = xMax - xMin != 0.0 ? xMax - xMin : 1.0;
    for (int i = 0; i < n; ++i) {
        // x is mapped onto 0 to 100 so that a fit weight acts alike whatever the range of x; for x
        // from 2 to 6, 3 becomes 25.
        t[i] = static_cast<float>((points[i].x - xMin) / rangeX * 100.0);
        y[i] = points[i].y;
    }
    for (int i = 0; i + 1 < n; ++i) {
        // Tested on the scaled floats, because two close but different x can round to the same t,
        // and h is a divisor below.
        if (!(t[i + 1] > t[i])) {
            Note(failures, SplineFailure::CannotFit);
            return 0;
        }
        h[i] = t[i + 1] - t[i];
    }

    // Column k of Q holds 1/h[k], -1/h[k] - 1/h[k+1], 1/h[k+1] in rows k, k+1, k+2.
    for (int k = 0; k < m; ++k) {
        qa[k] = static_cast<float>(1.0 / h[k]);
        qb[k] = static_cast<float>(-1.0 / h[k] - 1.0 / h[k + 1]);
        qc[k] = static_cast<float>(1.0 / h[k + 1]);
    }
    // A large weight shrinks this factor and keeps the curve near the data; a small one lets it
    // straighten.
    const double inverseWeight = 1.0 / fitWeight;
    // Both quotients are taken in float before widening, so dividing in double would slightly
    // change the results.
    const double third = 1.0f / 3.0f;
    const double sixth = 1.0f / 6.0f;
    for (int k = 0; k < m; ++k) {
        const double qtq = static_cast<double>(qa[k]) * qa[k] + static_cast<double>(qb[k]) * qb[k] +
                           static_cast<double>(qc[k]) * qc[k];
        // The system is (R + Q'Q / weight) gamma = Q'y. R has a third of two adjacent widths on
        // its diagonal and a sixth of the shared width beside it. Columns k and k + 2 of Q share
        // one row, so Q'Q reaches two places from the diagonal, hence five diagonals.
        band(k, k) = static_cast<float>((static_cast<double>(h[k]) + h[k + 1]) * third + qtq * inverseWeight);
        if (k + 1 < m) {
            const double qtq1 =
                static_cast<double>(qb[k]) * qa[k + 1] + static_cast<double>(qc[k]) * qb[k + 1];
            band(k, k + 1) = band(k + 1, k) = static_cast<float>(h[k + 1] * sixth + qtq1 * inverseWeight);
        }
        if (k + 2 < m) {
            band(k, k + 2) = band(k + 2, k) =
                static_cast<float>(static_cast<double>(qc[k]) * qa[k + 2] * inverseWeight);
        }
        b[k] = static_cast<float>(static_cast<double>(qa[k]) * y[k] + static_cast<double>(qb[k]) * y[k + 1] +
                                  static_cast<double>(qc[k]) * y[k + 2]);
    }

    // Elimination inside the band without pivoting.
    for (int p = 0; p < m; ++p) {
        // The matrix is positive definite apart from rounding, so pivots can be taken in order.
        // Without swaps no term arises outside the band, and two rows below each pivot are enough.
        for (int q = p + 1; q <= p + 2 && q < m; ++q) {
            const double pivot = band(p, p);
            if (std::fabs(pivot) < 1e-20) {
                Note(failures, SplineFailure::CannotFit);
                return 0;
            }
            const double factor = band(q, p) / pivot;
            for (int j = p; j <= p + 2 && j < m; ++j) {
                band(q, j) = static_cast<float>(band(q, j) - factor * band(p, j));
            }
            b[q] = static_cast<float>(b[q] - factor * b[p]);
        }
    }
    for (int p = m - 1; p >= 0; --p) {
        double sum = b[p];
        for (int j = p + 1; j <= p + 2 && j < m; ++j) sum -= static_cast<double>(band(p, j)) * gamma[j];
        gamma[p] = static_cast<float>(sum / band(p, p));
    }

    // The smoothed y is y - Q * gamma / weight. Row i of Q has up to three terms; the bounds tests
    // leave one for each end point and two for its neighbour.
    for (int i = 0; i < n; ++i) {
        double correction = 0.0;
        if (i - 2 >= 0 && i - 2 < m) correction += static_cast<double>(qc[i - 2]) * gamma[i - 2];
        if (i - 1 >= 0 && i - 1 < m) correction += static_cast<double>(qb[i - 1]) * gamma[i - 1];
        if (i < m) correction += static_cast<double>(qa[i]) * gamma[i];
        // x is rebuilt from its scaled float, so it may differ from the input by rounding.
        points[i].x = static_cast<float>(xMin + static_cast<double>(t[i]) * rangeX * 0.01);
        points[i].y = static_cast<float>(y[i] - correction * inverseWeight);
    }
    points[0].slope = 0.0f;
    points[n - 1].slope = 0.0f;
    // These are second derivatives on the 0 to 100 scale, not slopes for the evaluators.
    for (int k = 0; k < m; ++k) points[k + 1].slope = gamma[k];
    return 1;
}

int SmoothAndFitFunction(const FunctionPoint* source, FunctionPoint* target, int n, float fitWeight,
                         float exponent, SplineFailures* failures) {
    if (source != target) {
        for (int i = 0; i < n; ++i) target[i] = source[i];
    }
    // Both steps add to the same failures: a single point leaves NeedTwoPoints, then
    // FunctionInvalid.
    SmoothFunctionPoints(target, fitWeight, n, failures);
    return Weighted_Spline(target, n, exponent, failures);
}

float EvaluateFunctionSpline(const FunctionPoint* points, int n, float x) {
    if (n < 1) return 0.0f;
    // Two points of equal y give that y whatever their slopes are, so such a constant needs no
    // fit.
    if (n == 1 || (n == 2 && points[0].y == points[1].y)) return points[0].y;
    const auto [p0, p1, h, t] = LocateInData(points, n, x);
    const double u = 1.0 - t;
    // The slopes are per unit of x, so h converts them to the unit interval. Between (0, 0) and
    // (2, 4) with both slopes 2, t = 0.5 gives 0 + 0.5 + 2 - 0.5 = 2.
    return static_cast<float>(p0.y * (1.0 + 2.0 * t) * u * u + p0.slope * h * t * u * u +
                              p1.y * t * t * (3.0 - 2.0 * t) + p1.slope * h * t * t * (t - 1.0));
}

float EvaluateFunctionSplineDerivative(const FunctionPoint* points, int n, float x) {
    if (n < 1) return 0.0f;
    if (n == 1) return points[0].slope;
    const auto [p0, p1, h, t] = LocateInData(points, n, x);
    const double dValue0 = 6.0 * t * t - 6.0 * t;
    const double dSlope0 = 3.0 * t * t - 4.0 * t + 1.0;
    const double dSlope1 = 3.0 * t * t - 2.0 * t;
    // The weight of p1.y is the negative of that of p0.y, and dividing by h turns the derivative
    // by t into one by x.
    return static_cast<float>(
        (p0.y * dValue0 + p0.slope * h * dSlope0 - p1.y * dValue0 + p1.slope * h * dSlope1) / h);
}

float EvaluateFunctionSplineExtended(const FunctionPoint* points, int n, float x) {
    const FunctionPoint& first = points[0];
    const FunctionPoint& last = points[n - 1];
    // A last point (10, 5) with slope 2 gives 5 + 3 * 2 = 11 at x = 13.
    if (x < first.x)
        return first.y - std::fabs(x - first.x) * EvaluateFunctionSplineDerivative(points, n, first.x);
    if (x > last.x)
        return last.y + std::fabs(x - last.x) * EvaluateFunctionSplineDerivative(points, n, last.x);
    return EvaluateFunctionSpline(points, n, x);
}

}  // namespace vh::numerics
