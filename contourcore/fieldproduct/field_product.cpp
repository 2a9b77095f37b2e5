/*
 * Supplies the answers of a product with node fields that overrides nothing, and finds the field
 * traits in force. The defaults do no work: 1 tells the caller that nothing was left to read, 0 or
 * an empty list that there is no result. ActiveFieldProductTraits falls back on an object with
 * these defaults, so its callers need no null test.
 */
#include "contourcore/fieldproduct/field_product.h"

#include "framework/core/messages.h"

namespace vh::contourcore {

namespace {

constexpr int kMsgCannotOpenFile = 1036;
constexpr int kMsgCannotReadFileLine = 1866;  // "Cannot read file.  Line:\n"

}  // namespace

void FieldResultProductTraits::RetraceFlowPathsAfterRegionChange() {}

void FieldResultProductTraits::GenerateCurrentContours() {}

// Leaves both references as they were, so the caller may use the range only after a result of 1.
int FieldResultProductTraits::ComputeContourNodeValues(float&, float&) {
    return 0;
}

int FieldResultProductTraits::ReloadStepsAfterRegionChange() {
    return 1;
}

std::vector<std::string> FieldResultProductTraits::NodeInformationRows(int) {
    return {};
}

int FieldResultProductTraits::LoadInformationPointValues(int) {
    return 1;
}

std::vector<std::string> FieldResultProductTraits::ElementInformationRows(int, int) {
    return {};
}

std::span<const GraphQuantitySource> FieldResultProductTraits::GraphQuantities() const {
    return {};
}

int FieldResultProductTraits::LoadGraphStep(int, int) {
    return 0;
}

int FieldResultProductTraits::ReadFilesOfLoadedStep(int) {
    return 1;
}

int FieldResultProductTraits::BuildGraphVsTime(vh::Window*) {
    return 0;
}

int FieldResultProductTraits::BuildGraphAllData(vh::Window*) {
    return 0;
}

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
    // The installed traits are looked up afresh on each call; only the fallback object is kept
    // between calls.
    auto* field = dynamic_cast<FieldResultProductTraits*>(&ActiveResultProductTraits());
    return field ? *field : neutral;
}

int ShowTimeIncrementListFailure(const std::string& dataPath, bool cannotOpen,
                                 const std::string& failedLine) {
    using vh::framework::MessageOwner;
    using vh::framework::ShowResourceMessageWithText;
    // failedLine is not used when the file could not be opened.
    if (cannotOpen)
        ShowResourceMessageWithText(MessageOwner(), kMsgCannotOpenFile, "\n" + dataPath);
    else
        ShowResourceMessageWithText(MessageOwner(), kMsgCannotReadFileLine, failedLine + "\n" + dataPath);
    // The fixed 0 lets a ReadTimeIncrementList return this call's result directly as its own
    // failure.
    return 0;
}

}  // namespace vh::contourcore
