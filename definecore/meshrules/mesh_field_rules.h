#pragma once
// What the shared mesh code must know of a product's boundary conditions, which live in the product's
// fields of the node and side records (product_fields.h): whether a record carries one, and what happens
// to it when the edge list is built from the elements, when two records of one side or two nodes at one
// place are merged, and when a mid-side node is made between two corners. A mesh product's DEFINE traits
// give its rules (MeshDefineTraits); traits of any other kind give the neutral ones, by which nothing
// carries a condition.
#include "definecore/problem/define_traits.h"
#include "definecore/problem/edge_record.h"
#include "definecore/problem/records.h"

namespace vh::definecore {

class MeshFieldRules {
  public:
    virtual ~MeshFieldRules() = default;

    // The node carries a condition of its own (of merged duplicate nodes, the one that does is kept).
    virtual bool NodeHasCondition(const NodeRecord& node) const = 0;
    // The node's condition belongs on the element sides it lies on (a unit flux entered on nodes): a new
    // side between two such nodes takes it, and the node keeps only its kind.
    virtual bool NodeConditionBelongsOnSides(const NodeRecord& node) const = 0;
    // The new side between the nodes a and b, both as above, takes their condition.
    virtual void TakeConditionFromNodes(EdgeRecord& side, const NodeRecord& a, const NodeRecord& b) const = 0;
    // The sides have taken the node's condition: it keeps its kind, without value or functions.
    virtual void ClearConditionTakenBySides(NodeRecord& node) const = 0;
    // The node's kind belonged on sides, and no side of it carries a condition any more.
    virtual void ClearSideKind(NodeRecord& node) const = 0;

    virtual bool SideHasCondition(const EdgeRecord& side) const = 0;
    // Two records of one side are merged into `kept`: it takes the other's condition when it has none.
    virtual void MergeSideCondition(EdgeRecord& kept, const EdgeRecord& other) const = 0;

    // Of two coincident nodes merged into one, `kept` is the record that stays (it may just have taken
    // the merged node's, which carries a condition) and `other` the one that goes. A product whose
    // conditions are set one direction at a time keeps here what `kept` leaves unset. Nothing by default:
    // the record kept stands whole.
    virtual void KeepConditionOfMergedNode(NodeRecord& /*kept*/, const NodeRecord& /*other*/) const {}

    // A mid-side node is made between the corners a and b of a side.
    virtual void MidSideNodeCondition(NodeRecord& mid, const NodeRecord& a, const NodeRecord& b) const = 0;
};

// The DEFINE traits of a product with a mesh: what every DEFINE product answers, and the rules of its
// boundary fields. A product without a mesh has none, so no rules reach its program.
class MeshDefineTraits : public DefineTraits {
  public:
    // How the product's boundary conditions, held in its fields of the node and side records, behave
    // when the mesh is built and edited. The neutral rules are refused at start-up as a product's.
    virtual const MeshFieldRules& FieldRules() const = 0;
};

// The running product's rules: its traits' when they are a mesh product's, else the neutral ones.
const MeshFieldRules& ActiveMeshFieldRules();
const MeshFieldRules& NeutralMeshFieldRules();

}  // namespace vh::definecore
