#pragma once
// The rounding rules of the dialogs, scales and grids. Stored values depend on them: keep them exact.

namespace vh::framework {

// Halves away from zero; clamped to the int32 range; NaN gives 0. Inline: drawings round every point.
inline int RoundToInt(float x) {
    const double y = x >= 0 ? static_cast<double>(x) + 0.5 : static_cast<double>(x) - 0.5;
    if (y != y) return 0;  // NaN
    if (y >= 2147483647.0) return 2147483647;
    if (y <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(y);  // truncates toward zero
}

// Rounds value to a multiple of |step|: mode 1 nearest, 2 up, 3 down; any other mode, or a value
// within 1e-10 of a multiple (modes 2 and 3), keeps the quotient. A step of 0 gives 0.
void RoundToMultiple(double& value, double step, int mode);

// Rounds to n significant digits, halves up in magnitude; 0 stays 0.
double RoundToSignificant(double x, int n);
float RoundToSignificantFloat(float x, int n);

}  // namespace vh::framework
