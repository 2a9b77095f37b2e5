/*
 * Joins two tests, the element's material and its fill step, into one answer for a load step.
 */
#include "stress/define/problem/stress_element_activity.h"

#include "stress/define/problem/stress_fields.h"
#include "stress/files/stress_data_layout.h"

namespace vh::stress {

bool IsStressElementInactiveAtStep(const StressTables& tables, const vh::definecore::ElementRecord& element,
                                   int step) {
    // An element of an inactive material is out at every step, so its fill step is then not looked
    // at.
    return !tables.MaterialIsActive(element.material) ||
           !IsStressElementPresentAtStep(Stress(element).fillStep, step);
}

}  // namespace vh::stress
