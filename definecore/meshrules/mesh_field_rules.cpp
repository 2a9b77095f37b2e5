/*
 * Finds the boundary rules the shared mesh code works by: ActiveMeshFieldRules asks the running
 * traits, and traits without a mesh get one shared object whose tests answer false and whose
 * changes do nothing.
 */
#include "definecore/meshrules/mesh_field_rules.h"

#include "definecore/problem/define_traits.h"

namespace vh::definecore {
namespace {

class NeutralFieldRules final : public MeshFieldRules {
  public:
    bool NodeHasCondition(const NodeRecord&) const override { return false; }
    bool NodeConditionBelongsOnSides(const NodeRecord&) const override { return false; }
    void TakeConditionFromNodes(EdgeRecord&, const NodeRecord&, const NodeRecord&) const override {}
    void ClearConditionTakenBySides(NodeRecord&) const override {}
    void ClearSideKind(NodeRecord&) const override {}
    bool SideHasCondition(const EdgeRecord&) const override { return false; }
    void MergeSideCondition(EdgeRecord&, const EdgeRecord&) const override {}
    void MidSideNodeCondition(NodeRecord&, const NodeRecord&, const NodeRecord&) const override {}
};

}  // namespace

const MeshFieldRules& ActiveMeshFieldRules() {
    // The cast of a pointer gives null, not an exception, when the traits are of another kind; the
    // choice is made afresh on each call.
    const auto* traits = dynamic_cast<const MeshDefineTraits*>(&ActiveDefineTraits());
    return traits ? traits->FieldRules() : NeutralMeshFieldRules();
}

const MeshFieldRules& NeutralMeshFieldRules() {
    static const NeutralFieldRules neutral;
    return neutral;
}

}  // namespace vh::definecore
