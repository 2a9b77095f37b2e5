/*
 * Reads and writes the stress fields inside shared node and side records so that mesh editing can
 * carry conditions along. Merged nodes are treated direction by direction, while a mid-side node
 * takes both directions or neither. Side data is passed on whole to MergeStressSideData.
 */
#include "stress/define/problem/stress_field_rules.h"

#include "stress/define/problem/stress_fields.h"

namespace vh::stress {

bool StressFieldRules::NodeHasCondition(const NodeRecord& node) const {
    const StressNodeFields& f = Stress(node);
    return f.xType != kNoNodeCondition || f.yType != kNoNodeCondition;
}

bool StressFieldRules::SideHasCondition(const EdgeRecord& side) const {
    const StressEdgeFields& f = Stress(side);
    return f.pressureType != kNoPressure || f.structuralType != 0;
}

void StressFieldRules::MergeSideCondition(EdgeRecord& kept, const EdgeRecord& other) const {
    MergeStressSideData(Stress(kept), Stress(other));
}

void StressFieldRules::KeepConditionOfMergedNode(NodeRecord& kept, const NodeRecord& other) const {
    StressNodeFields& k = Stress(kept);
    const StressNodeFields& r = Stress(other);
    // Type, action and function move together, because the type decides what the action means. A
    // kept node with an X type but no Y type keeps its X entry and takes only Y.
    if (k.xType == kNoNodeCondition) {
        k.xType = r.xType;
        k.xAction = r.xAction;
        k.xFunction = r.xFunction;
    }
    if (k.yType == kNoNodeCondition) {
        k.yType = r.yType;
        k.yAction = r.yAction;
        k.yFunction = r.yFunction;
    }
    k.fixedRotation = k.fixedRotation != 0 || r.fixedRotation != 0 ? 1 : 0;
}

void StressFieldRules::MidSideNodeCondition(NodeRecord& mid, const NodeRecord& a, const NodeRecord& b) const {
    const StressNodeFields& first = Stress(a);
    const StressNodeFields& second = Stress(b);
    // One differing direction leaves both alone: equal X types with unequal Y types give the
    // mid-side node nothing.
    if (first.xType != second.xType || first.yType != second.yType) return;
    StressNodeFields& f = Stress(mid);
    f.xType = first.xType;
    f.yType = first.yType;
    f.xFunction = first.xFunction;
    f.yFunction = first.yFunction;
    // Summed in double so that large floats cannot overflow before halving; corner actions 2 and 5
    // give 3.5.
    f.xAction = static_cast<float>((static_cast<double>(first.xAction) + second.xAction) / 2);
    f.yAction = static_cast<float>((static_cast<double>(first.yAction) + second.yAction) / 2);
}

}  // namespace vh::stress
