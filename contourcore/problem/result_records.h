#pragma once
// The records of a CONTOUR program's problem tables that the contouring, the element regions and the
// point location read. Tables keep their numbering: record n lives in slot n - 1, and a record whose
// number is 0 is a free slot.
#include <cstdint>
#include <vector>

namespace vh::contourcore {

struct ResultNode {
    std::int32_t number = 0;
    float x = 0;
    float y = 0;
    float z = 0;             // the elevation of a plan view
    float displayValue = 0;  // the value of the quantity being contoured
    float primaryValue = 0;
    float boundaryValue = 0;
    std::int32_t pageX = 0;
    std::int32_t pageY = 0;
    std::uint8_t boundaryType = 0;
    std::uint8_t boundaryFunction = 0;
    std::uint8_t modifierFunction = 0;
    std::uint8_t graphMark = 0;
    std::int32_t workingFlag = 0;
};

// Node `number` of the table; none for a number outside it or a free slot (a damaged file's element may
// name either).
inline const ResultNode* UsedResultNode(const std::vector<ResultNode>& nodes, std::int32_t number) {
    if (number < 1 || static_cast<std::size_t>(number) > nodes.size()) return nullptr;
    const ResultNode& node = nodes[static_cast<std::size_t>(number) - 1];
    return node.number != 0 ? &node : nullptr;
}

struct ResultElement {
    std::int32_t number = 0;
    // Corner node numbers 1-4 (the fourth 0 for a triangle), then mid-side nodes 5-8 (0 when absent).
    std::int32_t nodes[8] = {};
    float vectorAngle = 0;
    float vectorMagnitude = 0;
    std::uint8_t material = 0;
    std::uint8_t integrationOrder = 0;  // 1 or 3 for triangles, 4 or 9 for quadrilaterals
    std::int8_t xInfinity = 0;
    std::int8_t yInfinity = 0;
    // Not there at the step shown (a stress problem's fill placed later or excavation made before): neither
    // contoured nor drawn with results.
    std::uint8_t absent = 0;
};

struct ResultMaterial {
    std::int32_t working[2] = {};
    std::int32_t hidden = 0;  // 1 when Element Regions hides the material's elements
    std::uint8_t number = 0;
    std::uint8_t model = 0;  // 0: no model, its elements are not contoured
    std::uint8_t thirdCode = 0;
    float reals[3] = {};
    std::uint32_t colour = 0;
};

}  // namespace vh::contourcore
