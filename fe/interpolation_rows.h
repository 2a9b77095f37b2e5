#pragma once
// The float overloads of the shape functions and of the infinite-element mappings work in double and hand
// their rows over through this one conversion, so that both give the same floats.
namespace vh::fe {

// Stores the eight values of a row of slots as floats.
inline void StoreRow(float* out, const double* values) {
    for (int k = 0; k < 8; ++k) out[k] = static_cast<float>(values[k]);
}

}  // namespace vh::fe
