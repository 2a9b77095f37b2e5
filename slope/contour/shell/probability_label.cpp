/*
 * Supplies the text fields of a label from the probability summary of the viewed method slot. A
 * field number from 1 to 6 selects both the caption id and the formatted value, while a separate
 * bit mask decides which fields are included. The mask is the only state written to the saved
 * text; the values are read from the problem again on each request.
 */
#include "slope/contour/shell/probability_label.h"

#include <cstdio>

#include "framework/labels/custom_label_strings.h"
#include "framework/labels/project_label_page.h"
#include "framework/sketchtext/text_tool.h"
#include "platform/base/format.h"

namespace vh::slope {

namespace {

// Caption ids run on in field order: field 1 takes 2081 and field 6 takes 2086.
constexpr unsigned kFirstCaption = 2081;
constexpr unsigned kSeparator = 1525;
constexpr int kMaskBits = 32;

}  // namespace

int GetProbabilityLabelField(const SlopeResultProblem& problem, int n, unsigned& captionId,
                             std::string& value) {
    if (n < 1 || n > kProbabilityFieldCount) return 0;
    // The slot is checked while still signed, since a negative one cast to an index would become a
    // huge number.
    if (problem.viewedSlot < 0 || problem.viewedSlot >= kMethodSlots) return 0;
    const ProbabilitySummary& s = problem.probability[static_cast<std::size_t>(problem.viewedSlot)];
    captionId = kFirstCaption + static_cast<unsigned>(n - 1);
    switch (n) {
        case 1:
            value = vh::Format("%1.5g", static_cast<double>(s.reliabilityIndex));
            break;
        case 2:
            // The probability is held as a fraction and shown as a percentage: 0.025 gives 2.5.
            value = vh::Format("%1.5g", static_cast<double>(s.probabilityOfFailure) * 100.0);
            break;
        case 3:
            value = vh::Format("%1.5g", static_cast<double>(s.standardDeviation));
            break;
        case 4:
            value = vh::Format("%1.5g", static_cast<double>(s.minimum));
            break;
        case 5:
            value = vh::Format("%1.5g", static_cast<double>(s.maximum));
            break;
        default:
            value = vh::Format("%d", static_cast<int>(s.trials.size()));
            break;
    }
    return 1;
}

vh::framework::LabelPageProc ProbabilityLabel::GetDialogProc() const {
    return vh::framework::ProjectLabelPageProc;
}

const std::string& ProbabilityLabel::GetSaveText() {
    saveText_ = vh::Format("%5d", includeMask_);
    return saveText_;
}

// Text without a leading number leaves the mask as it was, and the result is 1 either way.
int ProbabilityLabel::ParseSaveText(const std::string& text) {
    int mask = includeMask_;
    if (std::sscanf(text.c_str(), "%d", &mask) == 1) includeMask_ = mask;
    return 1;
}

int ProbabilityLabel::PlaceAt(double x, double y, vh::Rect* rect) {
    return vh::framework::AddTextLabel(x, y, rect, this);
}

int ProbabilityLabel::GetField(int n, unsigned& captionId, std::string& caption, std::string& value,
                               int) const {
    static const SlopeResultProblem none;
    if (!GetProbabilityLabelField(problem_ ? *problem_ : none, n, captionId, value)) return 0;
    vh::framework::g_customLabelStrings.GetLabel(captionId, caption);
    return 1;
}

bool ProbabilityLabel::IsFieldIncluded(int n) const {
    // Bit n - 1 stands for field n, so a mask of 5 (binary 101) includes fields 1 and 3.
    return n >= 1 && n <= kMaskBits && (static_cast<std::uint32_t>(includeMask_) >> (n - 1) & 1u) != 0;
}

void ProbabilityLabel::SetFieldIncluded(int n, bool on) {
    // Keeps the shift within 0 to 31; shifting a 32-bit value by 32 or more is undefined.
    if (n < 1 || n > kMaskBits) return;
    const std::uint32_t bit = 1u << (n - 1);
    const std::uint32_t mask = static_cast<std::uint32_t>(includeMask_);
    includeMask_ = static_cast<std::int32_t>(on ? (mask | bit) : (mask & ~bit));
}

unsigned ProbabilityLabel::SeparatorId() const {
    return kSeparator;
}

}  // namespace vh::slope
