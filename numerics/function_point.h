#pragma once
// One data point of a property function: the fitted slope is written by the slope fit and read by the
// evaluation; it is 0 until the function has been fitted.

namespace vh::numerics {

struct FunctionPoint {
    float x = 0.0f;
    float y = 0.0f;
    float slope = 0.0f;

    friend bool operator==(const FunctionPoint&, const FunctionPoint&) = default;
};

}  // namespace vh::numerics
