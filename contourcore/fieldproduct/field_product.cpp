#include "contourcore/fieldproduct/field_product.h"

namespace vh::contourcore {

void FieldResultProductTraits::RetraceFlowPathsAfterRegionChange() {}

FlowPathSlots FieldResultProductTraits::FlowPathValueSlots() const {
    return FlowPathSlots{};
}

int FieldResultProductTraits::ReadTimeIncrementList(const std::string&, AnalysisTimeTable&) {
    return 0;
}

TimeIncrementKinds FieldResultProductTraits::OfferedTimeIncrementKinds() {
    return {};
}

void FieldResultProductTraits::ChooseTimeIncrementKind(int, float) {}

ResultProblemLoader* FieldResultProductTraits::ProblemLoader() {
    return nullptr;
}

FieldResultProductTraits& ActiveFieldProductTraits() {
    static FieldResultProductTraits neutral;
    auto* field = dynamic_cast<FieldResultProductTraits*>(&ActiveResultProductTraits());
    return field ? *field : neutral;
}

}  // namespace vh::contourcore
