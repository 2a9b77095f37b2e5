#pragma once
// The device rectangles a node's symbol and number cover on the view, so that a tool repaints just
// the area it changed.
#include <functional>
#include <string_view>
#include <vector>

#include "framework/page/page_state.h"
#include "platform/gdi/device_context.h"

namespace vh::framework {

struct NodeLabelStyle {
    bool numbersShown = false;
    float numberPointSize = 10;
    vh::LogFont font;  // the text font; its height is set for the number
};

// Measures a (multi-line) text in the font selected into dc: the extent, and the largest leftward
// overhang of a line's first character as the result. The sketch-text module installs its own; without
// one a single line is measured with no overhang.
using TextBlockMeasure = std::function<int(vh::DeviceContext& dc, std::string_view text, vh::Size* size)>;
void SetTextBlockMeasure(TextBlockMeasure measure);

// The rectangle of a node drawn at the cached view position with the number.
vh::Rect NodeLabelRectAt(vh::Point page, int number, const NodeLabelStyle& style);

// The rectangle around the positions (a degenerate extent widened by 10 units) united with the label
// rectangle of each node.
vh::Rect NodesLabelBounds(const std::vector<vh::Point>& pages, const std::vector<int>& numbers,
                          const NodeLabelStyle& style);

// Node number n of the table (from 1); a number outside the table or naming a free slot is left out.
template <class Node>
vh::Rect GetNodeLabelRect(const std::vector<Node>& nodes, int number, const NodeLabelStyle& style) {
    if (number < 1 || number > static_cast<int>(nodes.size()) || nodes[number - 1].number == 0)
        return vh::Rect{};
    const Node& n = nodes[number - 1];
    return NodeLabelRectAt(vh::Point{n.pageX, n.pageY}, number, style);
}

template <class Node>
vh::Rect GetNodesPageBounds(const std::vector<Node>& nodes, const int* numbers, int count,
                            const NodeLabelStyle& style) {
    std::vector<vh::Point> pages;
    std::vector<int> used;
    for (int i = 0; i < count; ++i) {
        int number = numbers[i];
        if (number < 1 || number > static_cast<int>(nodes.size()) || nodes[number - 1].number == 0) continue;
        pages.push_back(vh::Point{nodes[number - 1].pageX, nodes[number - 1].pageY});
        used.push_back(number);
    }
    return NodesLabelBounds(pages, used, style);
}

}  // namespace vh::framework
