/*
 * Answers the shared mesh code's questions about conditions by reading and writing the scalar
 * fields of node and edge records. Moving a node's flux to a side is split into steps:
 * NodeConditionBelongsOnSides decides, TakeConditionFromNodes fills the side,
 * ClearConditionTakenBySides empties the node but leaves its type, and ClearSideKind removes the
 * type. The product's callbacks are asked on each call and nothing is cached, so the answers
 * follow a change of view.
 */
#include "definecore/scalarfield/scalar_field_rules.h"

#include "definecore/scalarfield/scalar_fields.h"

namespace vh::definecore {

bool ScalarFieldRules::IsUnitFluxKind(int kind) const {
    // A product without the callback has no unit-flux kind.
    return product_.isUnitFluxKind && product_.isUnitFluxKind(kind);
}

bool ScalarFieldRules::NodeHasCondition(const NodeRecord& node) const {
    return ScalarFields(node).boundaryType != 0;
}

bool ScalarFieldRules::NodeConditionBelongsOnSides(const NodeRecord& node) const {
    if (product_.unitFluxesOnNodes && product_.unitFluxesOnNodes()) return false;
    return IsUnitFluxKind(ScalarFields(node).boundaryType);
}

void ScalarFieldRules::TakeConditionFromNodes(EdgeRecord& side, const NodeRecord& a,
                                              const NodeRecord& b) const {
    const ScalarNodeFields& first = ScalarFields(a);
    ScalarEdgeFields& fields = ScalarFields(side);
    // Values 1 and 4 give 2.5. The functions come from `a` alone, so the order of the nodes
    // matters when theirs differ.
    fields.value =
        static_cast<float>((static_cast<double>(first.boundaryValue) + ScalarFields(b).boundaryValue) * 0.5);
    fields.boundaryFunction = first.boundaryFunction;
    fields.modifierFunction = first.modifierFunction;
    fields.hasBoundary = 1;
}

void ScalarFieldRules::ClearConditionTakenBySides(NodeRecord& node) const {
    ScalarNodeFields& fields = ScalarFields(node);
    fields.boundaryValue = 0.0f;
    fields.boundaryFunction = 0;
    fields.modifierFunction = 0;
}

void ScalarFieldRules::ClearSideKind(NodeRecord& node) const {
    ScalarFields(node).boundaryType = 0;
}

bool ScalarFieldRules::SideHasCondition(const EdgeRecord& side) const {
    return ScalarFields(side).hasBoundary != 0;
}

void ScalarFieldRules::MergeSideCondition(EdgeRecord& kept, const EdgeRecord& other) const {
    ScalarEdgeFields& to = ScalarFields(kept);
    const ScalarEdgeFields& from = ScalarFields(other);
    // The kept side's own condition wins; the other one only fills a gap.
    if (to.hasBoundary || !from.hasBoundary) return;
    to.value = from.value;
    to.boundaryFunction = from.boundaryFunction;
    // Otherwise the kept side's modifier stays as it was.
    if (product_.sideModifierFunction) to.modifierFunction = from.modifierFunction;
    to.hasBoundary = 1;
}

void ScalarFieldRules::MidSideNodeCondition(NodeRecord& mid, const NodeRecord& a, const NodeRecord& b) const {
    const ScalarNodeFields& first = ScalarFields(a);
    const ScalarNodeFields& second = ScalarFields(b);
    // Corners of different kinds leave the mid-side node as it is, including a condition it
    // already had. Two corners without a condition share type 0, which is copied like any other.
    if (first.boundaryType != second.boundaryType) return;
    ScalarNodeFields& fields = ScalarFields(mid);
    fields.boundaryType = first.boundaryType;
    fields.boundaryFunction = first.boundaryFunction;
    fields.modifierFunction = first.modifierFunction;
    fields.review = first.review;
    fields.boundaryValue =
        static_cast<float>((static_cast<double>(first.boundaryValue) + second.boundaryValue) / 2);
}

const ScalarFieldRules* ActiveScalarFieldRules() {
    // The cast is made on the address because a failed pointer cast gives nullptr, whereas a
    // reference cast would throw.
    return dynamic_cast<const ScalarFieldRules*>(&ActiveMeshFieldRules());
}

}  // namespace vh::definecore
