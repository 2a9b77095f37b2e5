#pragma once
// How the stress conditions behave when the shared mesh code builds and edits the mesh: the node
// conditions stay on the nodes, and of two records of one side the pressure and the structural element
// of either are kept.
#include "definecore/meshrules/mesh_field_rules.h"

namespace vh::stress {

class StressFieldRules final : public vh::definecore::MeshFieldRules {
  public:
    using NodeRecord = vh::definecore::NodeRecord;
    using EdgeRecord = vh::definecore::EdgeRecord;

    // A node has a condition when either direction has a type.
    bool NodeHasCondition(const NodeRecord& node) const override;
    // Displacements, forces and springs belong to the node; the node pressures of earlier files are moved
    // onto the sides when such a file is read (BuildStressEdgeList).
    bool NodeConditionBelongsOnSides(const NodeRecord&) const override { return false; }
    void TakeConditionFromNodes(EdgeRecord&, const NodeRecord&, const NodeRecord&) const override {}
    void ClearConditionTakenBySides(NodeRecord&) const override {}
    void ClearSideKind(NodeRecord&) const override {}

    // A side has a condition when it carries a pressure or a structural element.
    bool SideHasCondition(const EdgeRecord& side) const override;
    // The pressure and the structural element are merged each on its own (MergeStressSideData).
    void MergeSideCondition(EdgeRecord& kept, const EdgeRecord& other) const override;

    // Of two coincident nodes merged, a direction the record kept leaves without a type takes the other
    // node's condition there, and a fixed rotation of either node stays.
    void KeepConditionOfMergedNode(NodeRecord& kept, const NodeRecord& other) const override;

    // Between corners whose X and Y types agree, the mid-side node takes those types, the first corner's
    // functions and the mean of the actions; where they differ it is left free. Fixed rotation belongs to
    // structural corners only and is never taken.
    void MidSideNodeCondition(NodeRecord& mid, const NodeRecord& a, const NodeRecord& b) const override;
};

}  // namespace vh::stress
