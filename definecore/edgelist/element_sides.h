#pragma once
// The nodes along an element's side as the side conditions find them.
#include <cstdint>

namespace vh::definecore {

// The mid-side node of element `number` on the side joining corners a and b (either way round); 0 when the
// element is not in use, does not hold the two as neighbouring corners, or has no node there.
std::int32_t ElementSideMidsideNode(std::int32_t number, std::int32_t a, std::int32_t b);

}  // namespace vh::definecore
