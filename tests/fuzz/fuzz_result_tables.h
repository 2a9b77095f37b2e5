#pragma once
// What a CONTOUR program's reader of its product's data file must leave, whatever the file: tables that
// hold only numbers naming records of their tables.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "contourcore/fieldtables/edge_record.h"
#include "contourcore/problem/result_problem.h"
#include "tests/fuzz/fuzz_input.h"

// Stops the fuzzer on an element naming a node or material outside their tables, or an edge naming a
// node outside the node table.
inline void CheckResultTablesNameTheirRecords(const vh::contourcore::ResultProblem& problem,
                                              const std::vector<vh::contourcore::EdgeRecord>& edges) {
    for (const vh::contourcore::ResultElement& element : problem.elements) {
        if (element.number == 0) continue;
        for (const std::int32_t node : element.nodes) {
            if (node < 0 || static_cast<std::size_t>(node) > problem.nodes.size()) {
                FuzzPropertyFailed("an element names a node outside the node table");
            }
        }
        if (element.material > problem.materials.size()) {
            FuzzPropertyFailed("an element names a material outside the material table");
        }
    }
    for (const vh::contourcore::EdgeRecord& edge : edges) {
        if (edge.node1 < 1 || static_cast<std::size_t>(edge.node2) > problem.nodes.size()) {
            FuzzPropertyFailed("an edge names a node outside the node table");
        }
    }
}
