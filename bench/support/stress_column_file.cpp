/*
 * Writes a stress data file from top to bottom: a fixed head with the single material, then nodes,
 * elements and the closing sections. Only the node and element sections depend on the width and
 * height. Their keyword lines give the counts, which must match the rows that the loops write
 * after them, and elements refer to nodes by the numbers given in the node loop.
 */
#include "bench/support/stress_column_file.h"

#include <fstream>

#include "framework/core/mesh_file_rows.h"
#include "stress/files/stress_data_layout.h"

using namespace vh::stress;

namespace vh::bench {

namespace {

void Line(std::ofstream& out, const std::string& line) {
    out << line << "\r\n";
}

}  // namespace

bool WriteStressColumn(const std::string& path, int width, int height) {
    // Binary, so that the line ends written by Line reach the file unchanged on every platform.
    std::ofstream out(path, std::ios::binary);
    for (const char* line :
         {" FILEINFO",
          " STROVA 4.23",
          " TITLE",
          " Column under its own weight",
          " Elastic",
          " 16/12/26",
          " 10:00:00",
          " ANALYSIS",
          "     1     1 +9.8070e+000     1     0     0",
          " CONVERGE       2",
          "    15 +5.0000e-001 +1.0000e+000",
          " TIME           1 +0.0000e+000 +1.0000e+000 +0.0000e+000 +1.0000e+000     1     1     1",
          "     1 +1.0000e+000 +1.0000e+000     1",
          " MATERIAL       1",
          "     1     1     1     0     0     0 -2.0000e+001 +5.0000e-001 +0.0000e+000",
          " +1.0000e+004 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000",
          " +3.3333e-001 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000",
          " BCFUNCTION     0",
          " ACFUNCTION     0",
          " HFUNCTION      0",
          " BFUNCTION      0"})
        Line(out, line);
    const int columns = width + 1, rows = height + 1;
    // Widened before multiplying, so a large mesh doesn't overflow an int.
    Line(out, StressKeywordLine(StressSection::Node, static_cast<long long>(columns) * rows));
    // Row by row from the base up: the walls slide, the base is held.
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            StressNodeRow node;
            node.number = j * columns + i + 1;
            node.x = static_cast<float>(i);
            node.y = static_cast<float>(j);
            // Wall nodes are held in x alone and can settle; base nodes are held in both
            // directions, corners included.
            node.xType = i == 0 || i == width || j == 0 ? 1 : 0;
            node.yType = j == 0 ? 1 : 0;
            Line(out, FormatStressNode(node));
        }
    }
    Line(out, StressKeywordLine(StressSection::Element, static_cast<long long>(width) * height));
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            StressElementRow element;
            // Elements count width to a row, nodes width + 1. With width 4, i = 2 and j = 1 this
            // is element 7, while its lower left node is 8.
            element.number = j * width + i + 1;
            const int corner = j * columns + i + 1;
            // Anticlockwise from the lower left: 8, 9, 14, 13 in that example.
            element.nodes[0] = corner;
            element.nodes[1] = corner + 1;
            element.nodes[2] = corner + columns + 1;
            element.nodes[3] = corner + columns;
            element.material = 1;
            element.integrationOrder = 4;
            element.thickness = 1;
            Line(out, FormatStressElement(element));
        }
    }
    for (const char* line :
         {" POLE           0", " WATERTABLE     0", " MATLCOLOR      1", "     1   191   255   128"})
        Line(out, line);
    // A stream keeps its failed state, so this one test also covers the opening and every line
    // before it. On failure a partial file may remain.
    return static_cast<bool>(out.flush());
}

}  // namespace vh::bench
