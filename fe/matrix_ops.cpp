#include "fe/matrix_ops.h"

namespace vh::fe {

// Products are formed in double and every partial sum is stored back into the float result, so the
// element matrices come out the same whichever caller builds them.

namespace {

// The product of the shapes every integration point computes, its sizes known to the compiler so that the
// loops unroll; each term is summed and rounded exactly as in the general loops below.
template <int N, int K, int P>
void MultiplyFixed(float* c, const float* a, const float* b) {
    for (int i = 0; i < N; ++i) {
        float row[P] = {};
        for (int m = 0; m < K; ++m) {
            const double aim = a[i * K + m];
            for (int j = 0; j < P; ++j) row[j] = static_cast<float>(row[j] + aim * b[m * P + j]);
        }
        for (int j = 0; j < P; ++j) c[i * P + j] = row[j];
    }
}

}  // namespace

void MultiplyMatrices(float* c, const float* a, const float* b, int n, int k, int p) {
    if (n < 1 || p < 1) return;
    if (k == 2) {
        if (n == 2 && p == 4) return MultiplyFixed<2, 2, 4>(c, a, b);
        if (n == 2 && p == 8) return MultiplyFixed<2, 2, 8>(c, a, b);
        if (n == 4 && p == 4) return MultiplyFixed<4, 2, 4>(c, a, b);
        if (n == 8 && p == 8) return MultiplyFixed<8, 2, 8>(c, a, b);
    } else if (n == 2 && p == 2) {
        if (k == 4) return MultiplyFixed<2, 4, 2>(c, a, b);
        if (k == 8) return MultiplyFixed<2, 8, 2>(c, a, b);
    }
    ZeroMatrix(c, n, p);
    // Each term takes its products in the order of m; the terms of a row are independent, so they go
    // along together.
    for (int i = 0; i < n; ++i) {
        float* row = c + i * p;
        for (int m = 0; m < k; ++m) {
            const double aim = a[i * k + m];
            const float* bm = b + m * p;
            for (int j = 0; j < p; ++j) row[j] = static_cast<float>(row[j] + aim * bm[j]);
        }
    }
}

void MultiplyMatrixVector(float* y, const float* a, const float* x, int n, int m) {
    if (n < 1) return;
    ZeroFloatArray(y, n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < m; ++j) {
            y[i] = static_cast<float>(y[i] + double{a[i * m + j]} * x[j]);
        }
    }
}

void ScaleMatrix(float* a, double factor, int n, int m) {
    if (n < 1 || m < 1) return;
    ScaleVector(a, factor, n * m);
}

void TransposeMatrix(float* d, const float* a, int n, int m) {
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < m; ++j) d[j * n + i] = a[i * m + j];
    }
}

void AddMatrix(float* a, const float* b, int n, int m) {
    if (n < 1 || m < 1) return;
    AddVector(a, b, n * m);
}

void ComputeOuterProduct(float* c, const float* a, const float* b, int n) {
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) c[i * n + j] = static_cast<float>(double{a[i]} * b[j]);
    }
}

double DotProduct(const float* a, const float* b, int n) {
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += double{a[i]} * b[i];
    return sum;
}

void AddVector(float* a, const float* b, int n) {
    for (int i = 0; i < n; ++i) a[i] = static_cast<float>(double{a[i]} + b[i]);
}

void ScaleVector(float* a, double factor, int n) {
    for (int i = 0; i < n; ++i) a[i] = static_cast<float>(a[i] * factor);
}

void ZeroMatrix(float* a, int n, int m) {
    if (n < 1 || m < 1) return;
    ZeroFloatArray(a, n * m);
}

void ZeroFloatArray(float* a, int n) {
    for (int i = 0; i < n; ++i) a[i] = 0.0f;
}

double InvertMatrix2x2(float* aInv, const float* a) {
    const double det = double{a[0]} * a[3] - double{a[1]} * a[2];
    // The tiny offset keeps an exactly singular matrix from dividing by zero; the caller sees the true
    // determinant and rejects it.
    const double f = 1.0 / (det + 1e-20);
    aInv[0] = static_cast<float>(f * a[3]);
    aInv[1] = static_cast<float>(-f * a[1]);
    aInv[2] = static_cast<float>(-f * a[2]);
    aInv[3] = static_cast<float>(f * a[0]);
    return det;
}

}  // namespace vh::fe
