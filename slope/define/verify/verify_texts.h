#pragma once
// The texts that several of Verify's checks put into their lines (string ids).
namespace vh::slope::verifytext {

constexpr int kLine = 1380;
constexpr int kPiezometricLine = 1382;
constexpr int kContourLine = 1383;
constexpr int kPointOf = 1384;
constexpr int kPressureLine = 1386;
constexpr int kOnlyOnePoint = 1390;
constexpr int kCrackPointOf = 1398;
constexpr int kSlipSurfaceLine = 1772;

}  // namespace vh::slope::verifytext
