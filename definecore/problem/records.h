#pragma once
// Records of the problem tables shared by the DEFINE programs. The first field of every numbered record is
// its number, which is also its slot (counted from 1); 0 marks a free slot.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "definecore/problem/product_fields.h"
#include "definecore/problem/product_tables.h"
#include "framework/sketch/line_segment.h"
#include "numerics/function_point.h"

namespace vh::definecore {

// A node of the mesh. Its boundary condition is the product's (`fields`).
struct NodeRecord {
    std::int32_t number = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::int32_t pageX = 0;  // cached position of the last drawing, page logical units
    std::int32_t pageY = 0;
    std::uint8_t mark = 0;  // working mark of the node tools, never saved
    std::uint8_t selected = 0;
    NodeFields fields{};
};

constexpr int kElementNodeSlots = 8;

struct ElementRecord {
    std::int32_t number = 0;
    // Corners 1-4 counter-clockwise (corner 4 is 0 for a triangle), then mid-side nodes 5-8 (0 when absent).
    std::int32_t nodes[kElementNodeSlots] = {};
    std::uint8_t material = 0;
    std::uint8_t integrationOrder = 0;  // 4 or 9 for quadrilaterals, 1 or 3 for triangles
    float thickness = 0.0f;
    std::int8_t xInfinity = 0;  // -1, 0 or +1
    std::int8_t yInfinity = 0;
    std::uint8_t selected = 0;
    ElementFields fields{};
};

// A product has at most this many kinds of function, each with its own table numbered from 1; the
// product names its kinds (a product with fewer leaves the last tables empty).
constexpr int kMaxFunctionKinds = 4;

// The description field of the files holds 80 bytes including its end.
constexpr int kDescriptionMaxChars = 79;
constexpr float kDefaultCurveExponent = 1.5f;

struct FunctionRecord {
    std::uint8_t number = 0;
    std::string description;  // at most kDescriptionMaxChars characters: use SetFunctionDescription
    std::vector<vh::numerics::FunctionPoint> points;
    float fitWeight = 0.0f;
    float exponent = 0.0f;
    std::uint8_t boundaryType = 0;             // boundary functions only
    std::int32_t cycle = 0;                    // boundary functions only: the function repeats in time
    ClonedPart<FunctionFields> productFields;  // what the product keeps with functions of the kind

    int PointCount() const { return static_cast<int>(points.size()); }
};

// Keeps the first kDescriptionMaxChars characters (UTF-8 aware: one character is one byte on disk).
void SetFunctionDescription(FunctionRecord& function, std::string_view text);

// A plain array: no number field, no free slots.
struct TimeStepRecord {
    float increment = 0.0f;
    float elapsedTime = 0.0f;
    std::int32_t save = 0;  // non-zero: the results of this step are saved
};

// How the KeyIn Time Increments dialog generates the time steps; the problem keeps it with the steps.
struct TimeStepGeneration {
    float startingTime = 0.0f;
    float initialIncrement = 1.0f;
    float maxIncrement = 0.0f;  // 0: no maximum
    float expansionFactor = 1.0f;
    std::int32_t stepCount = 1;
    std::int32_t startSavingAt = 1;
    std::int32_t saveMultiplesOf = 1;
};

using vh::framework::LineSegment;

struct FluxSectionRecord {
    std::int32_t number = 0;
    std::vector<LineSegment> segments;
    std::uint8_t selected = 0;

    int SegmentCount() const { return static_cast<int>(segments.size()); }
};

// A line of a product's initial water table: joined segments and the maximum negative pressure head
// above it. The products that have one keep the table in their own part of the problem.
struct WaterTableLineRecord {
    std::int32_t number = 0;
    float maxNegativePressureHead = 0.0f;
    std::vector<LineSegment> segments;
    std::uint8_t selected = 0;

    int SegmentCount() const { return static_cast<int>(segments.size()); }
};

}  // namespace vh::definecore
