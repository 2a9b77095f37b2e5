#pragma once
// The words of a graph where a product's graphs are not of node quantities: its titles, its legend and
// the headings of its Graph Data columns. A product without node fields installs its own; without them
// the graph window and the Graph Data dialog name node quantities, steps and nodes.
#include <functional>
#include <string>
#include <vector>

#include "contourcore/problem/result_settings.h"

namespace vh::contourcore {

struct GraphTexts {
    // Sets the three titles (and the rotation they read best with) for the quantity and versus choice.
    std::function<void(GraphSettings& graph)> buildTitles;
    // The legend entry of a series.
    std::function<std::string(int column)> legendText;
    // The headings of the point-number and position columns of Graph Data, then that of a series.
    std::function<std::vector<std::string>()> leadingTitles;
    std::function<std::string(int column)> columnTitle;
};

// Installs the product's texts; an empty function keeps the node quantities' own.
void SetGraphTexts(GraphTexts texts);
const GraphTexts& ProductGraphTexts();

}  // namespace vh::contourcore
