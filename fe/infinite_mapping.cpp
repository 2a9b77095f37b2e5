/*
 * Evaluates the rational functions that map the local square onto an element reaching to infinity,
 * and their derivatives by s and t. The denominators 1 - s and 1 - t make the functions grow
 * without bound towards an infinite side. The double overloads do the arithmetic; the float ones
 * call them on a local row and round the result.
 */
#include "fe/infinite_mapping.h"

#include <algorithm>

#include "fe/interpolation_rows.h"

namespace vh::fe {

void ComputeInfiniteMappingFunctions(double* m, double s, double t) {
    const double d1 = 1 - s;
    std::fill_n(m, 8, 0.0);
    // Each function is 1 at its own node and 0 at the other finite ones, and the five sum to 1: at
    // s = -1, t = 1, m[1] is (1 + 1 + 1 - 1) / 2 = 1.
    m[1] = (t * t - s * t - s - 1) / d1;
    m[2] = (t * t + s * t - s - 1) / d1;
    m[4] = (1 + t) * (1 + s) / (2 * d1);
    m[5] = 2 * (1 - t * t) / d1;
    m[6] = (1 - t) * (1 + s) / (2 * d1);
}

void ComputeInfiniteMappingFunctions(float* m, double s, double t) {
    double row[8];
    ComputeInfiniteMappingFunctions(row, s, t);
    StoreRow(m, row);
}

void ComputeInfiniteMappingDerivatives(double* dM, double s, double t) {
    const double d1 = 1 - s;
    const double d1Squared = d1 * d1;
    double* ds = dM;
    double* dt = dM + 8;
    std::fill_n(dM, 16, 0.0);
    ds[1] = (t * t - t - 2) / d1Squared;
    ds[2] = (t * t + t - 2) / d1Squared;
    ds[4] = (1 + t) / d1Squared;
    ds[5] = 2 * (1 - t * t) / d1Squared;
    ds[6] = (1 - t) / d1Squared;
    dt[1] = (2 * t - s) / d1;
    dt[2] = (2 * t + s) / d1;
    dt[4] = (1 + s) / (2 * d1);
    dt[5] = -4 * t / d1;
    dt[6] = -(1 + s) / (2 * d1);
}

void ComputeInfiniteMappingDerivatives(float* dM, double s, double t) {
    double row[16];
    ComputeInfiniteMappingDerivatives(row, s, t);
    StoreRow(dM, row);
    StoreRow(dM + 8, row + 8);
}

void ComputeCornerInfiniteMappingFunctions(double* m, double s, double t) {
    const double d2 = (1 - s) * (1 - t);
    std::fill_n(m, 8, 0.0);
    // These three do not sum to 1 (at s = t = 0 they are -4, 2 and 2), so the mapped point depends
    // on the origin of the coordinates, which has to be the pole.
    m[2] = -4 * (s + t + 1) / d2;
    m[5] = 2 * (1 + t) / d2;
    m[6] = 2 * (1 + s) / d2;
}

void ComputeCornerInfiniteMappingFunctions(float* m, double s, double t) {
    double row[8];
    ComputeCornerInfiniteMappingFunctions(row, s, t);
    StoreRow(m, row);
}

void ComputeCornerInfiniteMappingDerivatives(double* dM, double s, double t) {
    const double d2 = (1 - s) * (1 - t);
    const double d2Squared = d2 * d2;
    double* ds = dM;
    double* dt = dM + 8;
    std::fill_n(dM, 16, 0.0);
    // An extra factor 1 - t in the numerators lets the s derivatives share d2Squared.
    ds[2] = 4 * (t * t + t - 2) / d2Squared;
    ds[5] = 2 * (1 - t * t) / d2Squared;
    ds[6] = 4 * (1 - t) / d2Squared;
    dt[2] = 4 * (s * s + s - 2) / d2Squared;
    dt[5] = 4 * (1 - s) / d2Squared;
    dt[6] = 2 * (1 - s * s) / d2Squared;
}

void ComputeCornerInfiniteMappingDerivatives(float* dM, double s, double t) {
    double row[16];
    ComputeCornerInfiniteMappingDerivatives(row, s, t);
    StoreRow(dM, row);
    StoreRow(dM + 8, row + 8);
}

}  // namespace vh::fe
