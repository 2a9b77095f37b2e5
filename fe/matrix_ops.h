#pragma once
// Dense matrix and vector routines of the element computations. A matrix is a row-major array of floats
// whose dimensions travel as arguments; the caller owns every array and sizes it for those dimensions.
// Nothing allocates or checks: these run for every integration point of every element and iteration.
// Every routine does nothing (DotProduct returns 0) when a count it iterates over is zero or negative.

namespace vh::fe {

// C (n x p) := A (n x k) B (k x p). C must not be A or B.
void MultiplyMatrices(float* c, const float* a, const float* b, int n, int k, int p);
// y (n) := A (n x m) x (m). y must not be x.
void MultiplyMatrixVector(float* y, const float* a, const float* x, int n, int m);
// A (n x m) *= factor.
void ScaleMatrix(float* a, double factor, int n, int m);
// D (m x n) := transpose of A (n x m). D must not be A.
void TransposeMatrix(float* d, const float* a, int n, int m);
// A (n x m) += B (n x m).
void AddMatrix(float* a, const float* b, int n, int m);
// C (n x n) := a b^T, written, not accumulated.
void ComputeOuterProduct(float* c, const float* a, const float* b, int n);
// Sum of a[i] b[i], accumulated in double.
double DotProduct(const float* a, const float* b, int n);
// a (n) += b (n).
void AddVector(float* a, const float* b, int n);
// a (n) *= factor.
void ScaleVector(float* a, double factor, int n);
void ZeroMatrix(float* a, int n, int m);
void ZeroFloatArray(float* a, int n);
// Inverse of the 2 x 2 matrix A into aInv; returns det A. A singular matrix gives a zero inverse (its
// reciprocal is taken of det + 1e-20) and callers test the determinant themselves.
double InvertMatrix2x2(float* aInv, const float* a);

}  // namespace vh::fe
