#pragma once
// The node record the page's node searches are tried on: the fields those searches read, with the view
// position a drawing would have cached.
#include <cstdint>

struct TestNode {
    std::int32_t number = 0;
    float x = 0;
    float y = 0;
    std::int32_t pageX = 0;
    std::int32_t pageY = 0;
};
