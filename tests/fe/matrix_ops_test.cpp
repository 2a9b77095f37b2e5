#include "fe/matrix_ops.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vh::fe;

namespace {

constexpr float kSentinel = -777.0f;

TEST(MatrixOps, MultiplyMatricesGivesTheProductAndClearsStaleResults) {
    const float a[6] = {1, 2, 3, 4, 5, 6};     // 2 x 3
    const float b[6] = {7, 8, 9, 10, 11, 12};  // 3 x 2
    float c[4] = {kSentinel, kSentinel, kSentinel, kSentinel};
    MultiplyMatrices(c, a, b, 2, 3, 2);
    EXPECT_FLOAT_EQ(c[0], 58);
    EXPECT_FLOAT_EQ(c[1], 64);
    EXPECT_FLOAT_EQ(c[2], 139);
    EXPECT_FLOAT_EQ(c[3], 154);

    float y[2] = {kSentinel, kSentinel};
    const float x[3] = {1, -1, 2};
    MultiplyMatrixVector(y, a, x, 2, 3);
    EXPECT_FLOAT_EQ(y[0], 5);
    EXPECT_FLOAT_EQ(y[1], 11);
}

TEST(MatrixOps, EmptyDimensions) {
    const float a[4] = {1, 2, 3, 4};
    float c[4] = {kSentinel, kSentinel, kSentinel, kSentinel};
    MultiplyMatrices(c, a, a, 2, 0, 2);  // an empty inner dimension is a zero product
    for (float v : c) EXPECT_EQ(v, 0.0f);

    std::vector<float> untouched(4, kSentinel);
    MultiplyMatrices(untouched.data(), a, a, 0, 2, 2);
    MultiplyMatrices(untouched.data(), a, a, 2, 2, 0);
    MultiplyMatrixVector(untouched.data(), a, a, 0, 2);
    ZeroMatrix(untouched.data(), 2, 0);
    ZeroFloatArray(untouched.data(), -1);
    ScaleVector(untouched.data(), 2.0, 0);
    for (float v : untouched) EXPECT_EQ(v, kSentinel);

    EXPECT_EQ(DotProduct(a, a, 0), 0.0);
    EXPECT_EQ(DotProduct(a, a, -3), 0.0);
}

TEST(MatrixOps, DotProductAccumulatesInDouble) {
    // In float the small terms vanish against the large one and the result would be 0.
    const float a[4] = {1e8f, 1.0f, 1.0f, -1e8f};
    const float b[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    EXPECT_EQ(DotProduct(a, b, 4), 2.0);
}

TEST(MatrixOps, OuterProductTransposeScaleAdd) {
    const float a[2] = {2, 3};
    const float b[2] = {5, 7};
    float c[4] = {kSentinel, kSentinel, kSentinel, kSentinel};
    ComputeOuterProduct(c, a, b, 2);
    EXPECT_EQ(std::vector<float>(c, c + 4), (std::vector<float>{10, 14, 15, 21}));

    const float m[6] = {1, 2, 3, 4, 5, 6};  // 2 x 3
    float d[6];
    TransposeMatrix(d, m, 2, 3);
    EXPECT_EQ(std::vector<float>(d, d + 6), (std::vector<float>{1, 4, 2, 5, 3, 6}));

    ScaleMatrix(d, -2.0, 3, 2);
    AddMatrix(d, d, 3, 2);
    EXPECT_EQ(std::vector<float>(d, d + 6), (std::vector<float>{-4, -16, -8, -20, -12, -24}));
}

TEST(MatrixOps, InvertMatrix2x2) {
    const float a[4] = {4, 1, 2, 3};
    float inv[4];
    EXPECT_DOUBLE_EQ(InvertMatrix2x2(inv, a), 10.0);
    float product[4];
    MultiplyMatrices(product, a, inv, 2, 2, 2);
    EXPECT_NEAR(product[0], 1, 1e-6);
    EXPECT_NEAR(product[1], 0, 1e-6);
    EXPECT_NEAR(product[2], 0, 1e-6);
    EXPECT_NEAR(product[3], 1, 1e-6);

    // A singular matrix reports its zero determinant and leaves a zero inverse, without a division fault.
    const float zero[4] = {0, 0, 0, 0};
    EXPECT_EQ(InvertMatrix2x2(inv, zero), 0.0);
    for (float v : inv) EXPECT_EQ(v, 0.0f);

    const float flipped[4] = {0, 1, 1, 0};
    EXPECT_EQ(InvertMatrix2x2(inv, flipped), -1.0);
}

}  // namespace
