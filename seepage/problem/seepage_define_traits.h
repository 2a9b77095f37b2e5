#pragma once
// The seepage DEFINE program's answers to the shared code.
#include "framework/product/product_traits.h"

namespace vh::seepage {

class SeepageDefineTraits : public vh::framework::ProductTraits {
  public:
    void ResetProblemSettings(int engineeringUnits) override;
    bool IsPlanView() const override;
    int ReconcileQBoundaryNodes() override;
    int SortDirection() const override;
    void SetSortDirection(int direction) override;
    double UnitWeightOfWater() const override;
    void SetUnitWeightOfWater(double unitWeight) override;
};

}  // namespace vh::seepage
