#pragma once
// Equations by degree of freedom: a solver with several unknowns per node numbers them node by node and,
// within a node, field by field, without renumbering; each node's record says which equation each of its
// fields has. A solver with one unknown per node numbers equation i for node i + 1 the same way.
#include <cstdint>
#include <span>
#include <vector>

namespace vh::fe {

// The fields a node can carry, in the order their equations are numbered within the node.
constexpr int kFieldX = 0;             // x displacement, or a scalar solver's one unknown
constexpr int kFieldY = 1;             // y displacement
constexpr int kFieldRotation = 2;      // rotation, at the nodes of bending members
constexpr int kFieldPorePressure = 3;  // pore pressure, in a coupled consolidation analysis
constexpr int kNodeFields = 4;

// Bit of a field in a node's field mask.
constexpr uint8_t FieldBit(int field) {
    return static_cast<uint8_t>(1u << field);
}

// One node's equations (five int32, as the solver tables keep them): the degrees of freedom per node of
// the analysis, then the equation of each field, -1 for a field the node does not carry.
struct NodeDofRecord {
    int32_t dofsPerNode = 0;
    int32_t equation[kNodeFields] = {-1, -1, -1, -1};
};
static_assert(sizeof(NodeDofRecord) == 20);

struct EquationNumbering {
    std::vector<NodeDofRecord> nodes;  // in node order: nodes[i] is node i + 1
    int equationCount = 0;
};

// Numbers the fields each node's mask names (bits FieldBit(kFieldX) ...), node by node, field by field,
// from 0; dofsPerNode is recorded in every node's record. Throws std::bad_alloc; the count stops short of
// 2^31 (a numbering that would pass it gives an empty result with equationCount -1).
EquationNumbering NumberEquations(std::span<const uint8_t> fieldMasks, int32_t dofsPerNode);

}  // namespace vh::fe
