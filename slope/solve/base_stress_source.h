#pragma once
// What the slice analysis asks of the stress field the stress program computed, for the finite-element
// stress method: the normal force on a slice base. The analysis never reads the stress file itself.
#include "slope/solve/slice_state.h"

namespace vh::slope {

class BaseStressSource {
  public:
    BaseStressSource() = default;
    BaseStressSource(const BaseStressSource&) = delete;
    BaseStressSource& operator=(const BaseStressSource&) = delete;
    virtual ~BaseStressSource() = default;

    // N = σn·β at the centre of the slice's base (its mid x, base y, angle and length already set).
    virtual float BaseNormalForce(const SliceState& slice) = 0;
};

}  // namespace vh::slope
