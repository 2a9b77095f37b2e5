#pragma once
// How the conditions of a scalar-field product (scalar_fields.h) behave in the shared mesh code. The
// product says which of its node kinds are unit fluxes, whether unit fluxes stay on the nodes (as in a
// plan view), and whether a side's condition carries a modifier function.
#include <functional>
#include <utility>

#include "definecore/meshrules/mesh_field_rules.h"

namespace vh::definecore {

class ScalarFieldRules final : public MeshFieldRules {
  public:
    struct Product {
        std::function<bool(int kind)> isUnitFluxKind;
        std::function<bool()> unitFluxesOnNodes;
        bool sideModifierFunction = true;
    };
    explicit ScalarFieldRules(Product product) : product_(std::move(product)) {}

    bool NodeHasCondition(const NodeRecord& node) const override;
    bool NodeConditionBelongsOnSides(const NodeRecord& node) const override;
    void TakeConditionFromNodes(EdgeRecord& side, const NodeRecord& a, const NodeRecord& b) const override;
    void ClearConditionTakenBySides(NodeRecord& node) const override;
    void ClearSideKind(NodeRecord& node) const override;
    bool SideHasCondition(const EdgeRecord& side) const override;
    void MergeSideCondition(EdgeRecord& kept, const EdgeRecord& other) const override;
    void MidSideNodeCondition(NodeRecord& mid, const NodeRecord& a, const NodeRecord& b) const override;

    bool IsUnitFluxKind(int kind) const;
    bool SideHasModifierFunction() const { return product_.sideModifierFunction; }

  private:
    Product product_;
};

// The installed rules when they are a scalar-field product's; nullptr otherwise.
const ScalarFieldRules* ActiveScalarFieldRules();

}  // namespace vh::definecore
