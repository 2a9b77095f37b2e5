#include "contourcore/fieldproduct/field_product.h"

#include "framework/core/messages.h"

namespace vh::contourcore {

namespace {

constexpr int kMsgCannotOpenFile = 1036;
constexpr int kMsgCannotReadFileLine = 1866;  // "Cannot read file.  Line:\n"

}  // namespace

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

int ShowTimeIncrementListFailure(const std::string& dataPath, bool cannotOpen,
                                 const std::string& failedLine) {
    using vh::framework::MessageOwner;
    using vh::framework::ShowResourceMessageWithText;
    if (cannotOpen)
        ShowResourceMessageWithText(MessageOwner(), kMsgCannotOpenFile, "\n" + dataPath);
    else
        ShowResourceMessageWithText(MessageOwner(), kMsgCannotReadFileLine, failedLine + "\n" + dataPath);
    return 0;
}

}  // namespace vh::contourcore
