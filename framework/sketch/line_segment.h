#pragma once
// One straight piece of a line drawn over the problem (a flux section, a water table): its two ends in
// world units. The tables of such lines keep a vector of them per numbered record.
namespace vh::framework {

struct LineSegment {
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
};

}  // namespace vh::framework
