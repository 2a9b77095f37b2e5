#include "stress/define/problem/stress_element_activity.h"

#include "stress/define/problem/stress_fields.h"

namespace vh::stress {

bool IsStressElementInactiveAtStep(const StressTables& tables, const vh::definecore::ElementRecord& element,
                                   int step) {
    if (!tables.MaterialIsActive(element.material)) return true;
    const long long fill = Stress(element).fillStep;
    if (fill > 0) return step < fill;
    if (fill < 0) return step >= -fill;
    return false;
}

}  // namespace vh::stress
