#pragma once
// The seepage DEFINE program's answers to the shared code.
#include "definecore/meshrules/mesh_field_rules.h"
#include "definecore/problem/define_traits.h"

namespace vh::seepage {

class SeepageDefineTraits : public vh::definecore::MeshDefineTraits {
  public:
    void ResetProblemSettings(int engineeringUnits) override;
    // Material 1 alone, isotropic, in its default colour.
    int MakeProductTables(vh::definecore::ClonedPart<vh::definecore::ProductTables>& tables) override;
    // In a plan view the unit fluxes lie on the nodes.
    bool UnitFluxesOnNodes() const;
    // The boundary fields of the scalar-field products, with the seepage unit-flux kinds.
    const vh::definecore::MeshFieldRules& FieldRules() const override;
    // The q-boundary nodes are reconciled with the sides that still carry a unit flux.
    int EdgeBoundariesRemoved() override;
    int SortDirection() const override;
    void SetSortDirection(int direction) override;
    // The unit weight of water.
    double ScaleUnitWeight() const override;
    void SetScaleUnitWeight(double unitWeight) override;
};

}  // namespace vh::seepage
