#pragma once
// How the stress-shaped product's conditions behave when the shared code builds and edits the mesh.
#include "definecore/meshrules/mesh_field_rules.h"

namespace vh::stressfixture {

class StressFieldRules final : public vh::definecore::MeshFieldRules {
  public:
    using NodeRecord = vh::definecore::NodeRecord;
    using EdgeRecord = vh::definecore::EdgeRecord;

    // A node has a condition when either direction has a type.
    bool NodeHasCondition(const NodeRecord& node) const override;
    // A node's condition is its own: displacements, forces and springs never move onto sides.
    bool NodeConditionBelongsOnSides(const NodeRecord&) const override { return false; }
    void TakeConditionFromNodes(EdgeRecord&, const NodeRecord&, const NodeRecord&) const override {}
    void ClearConditionTakenBySides(NodeRecord&) const override {}
    void ClearSideKind(NodeRecord&) const override {}

    // A side has a condition when it carries a pressure or a structural element.
    bool SideHasCondition(const EdgeRecord& side) const override;
    // The kept record's condition stands; one without takes the other's whole.
    void MergeSideCondition(EdgeRecord& kept, const EdgeRecord& other) const override;

    // Between corners whose X and Y types agree, the mid-side node takes those types, the first corner's
    // functions and the mean of the actions; where they differ no value between them is right, and the
    // node is left free. Fixed rotation belongs to structural corners only and is never taken.
    void MidSideNodeCondition(NodeRecord& mid, const NodeRecord& a, const NodeRecord& b) const override;
};

}  // namespace vh::stressfixture
