#include "fe/matrix_ops.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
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

// Every shape, those of the integration points among them, rounds each partial sum to float as the
// element matrices always did: the sum of a double product and the float term so far, stored as a float.
TEST(MatrixOps, EveryShapeRoundsEachPartialSumToFloat) {
    struct Shape {
        int n, k, p;
    };
    const Shape shapes[] = {{2, 2, 4}, {2, 2, 8}, {4, 2, 4}, {8, 2, 8},
                            {2, 4, 2}, {2, 8, 2}, {3, 2, 4}, {2, 3, 2}};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    std::uniform_int_distribution<int> scale(-30, 30);
    for (const Shape& shape : shapes) {
        for (int round = 0; round < 200; ++round) {
            std::vector<float> a(shape.n * shape.k), b(shape.k * shape.p), c(shape.n * shape.p, kSentinel);
            // Terms of far apart magnitudes, where summing in double and rounding once would differ.
            for (float& v : a) v = std::ldexp(value(random), scale(random));
            for (float& v : b) v = std::ldexp(value(random), scale(random));
            MultiplyMatrices(c.data(), a.data(), b.data(), shape.n, shape.k, shape.p);
            for (int i = 0; i < shape.n; ++i) {
                for (int j = 0; j < shape.p; ++j) {
                    float expected = 0.0f;
                    for (int m = 0; m < shape.k; ++m) {
                        expected =
                            static_cast<float>(expected + double{a[i * shape.k + m]} * b[m * shape.p + j]);
                    }
                    ASSERT_EQ(std::bit_cast<uint32_t>(c[i * shape.p + j]), std::bit_cast<uint32_t>(expected))
                        << shape.n << "x" << shape.k << "x" << shape.p << " term " << i << ", " << j;
                }
            }
        }
    }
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
