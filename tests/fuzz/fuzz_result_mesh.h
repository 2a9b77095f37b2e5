#pragma once
// The fixed mesh the CONTOUR result-file harnesses read their fuzzed files on: quadrilaterals of 4 and 9
// points, triangles of 3 and 1, an eight-node quadrilateral, a free slot, an element of a hidden material.
// Material 1 is shown; each harness gives it the values its product reads.
#include <string>

#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/problem/result_problem.h"

// One step whose first result file is `stepPath`, and three flux sections.
inline vh::contourcore::ResultProblem FuzzResultMesh(const std::string& stepPath) {
    using vh::contourcore::ResultElement;
    using vh::contourcore::ResultNode;
    vh::contourcore::ResultProblem p;
    const float xy[][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1},    {2, 1},    {0.5f, 2}, {1.5f, 2},
                           {4, 1}, {3, 1}, {3, 0}, {4, 0}, {3.5f, 1}, {3, 0.5f}, {3.5f, 0}, {4, 0.5f}};
    for (const auto& c : xy) p.nodes.push_back(ResultNode{static_cast<int>(p.nodes.size() + 1), c[0], c[1]});
    p.elements = {ResultElement{1, {5, 4, 1, 2}, 0, 0, 1, 4},
                  ResultElement{2, {6, 5, 2, 3}, 0, 0, 1, 9},
                  ResultElement{3, {4, 5, 7}, 0, 0, 1, 3},
                  ResultElement{4, {5, 6, 8}, 0, 0, 2, 1},
                  ResultElement{},
                  ResultElement{6, {9, 10, 11, 12, 13, 14, 15, 16}, 0, 0, 1, 9}};
    p.materials.resize(2);
    p.materials[0].model = 1;
    p.materials[1].model = 1;
    p.materials[1].hidden = 1;
    p.steps.push_back({stepPath, 0.0f, 1});
    FieldOf(p).fluxSections.resize(3);
    return p;
}
