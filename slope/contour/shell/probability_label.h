#pragma once
// The probability label: a text label listing the statistics of the probabilistic run for the method the
// view shows (reliability index, probability of failure, standard deviation, least and greatest factor and
// the number of trials), rebuilt each time it is drawn. The drawing file keeps its include mask.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/labels/field_label.h"
#include "slope/contour/slope_result_problem.h"

namespace vh::slope {

constexpr int kProbabilityLabelKind = 3;
constexpr int kProbabilityLabelPageDialog = 31411;
constexpr int kProbabilityFieldCount = 6;

// Field n (1 to 6) of the viewed method's statistics: 1 with its caption id and value; 0 outside, or when
// the viewed method is none of the four slots.
int GetProbabilityLabelField(const SlopeResultProblem& problem, int n, unsigned& captionId,
                             std::string& value);

class ProbabilityLabel : public vh::framework::FieldLabel {
  public:
    // A label reads the problem it is given, which outlives it (copies read the same one); one given
    // none shows an empty problem's statistics.
    ProbabilityLabel() = default;
    explicit ProbabilityLabel(const SlopeResultProblem* problem) : problem_(problem) {}
    ProbabilityLabel(const SlopeResultProblem* problem, const std::string& saveText) : problem_(problem) {
        ParseSaveText(saveText);
    }

    int GetKind() const override { return kProbabilityLabelKind; }
    int GetDialogId() const override { return kProbabilityLabelPageDialog; }
    vh::framework::LabelPageProc GetDialogProc() const override;
    // "%5d" of the mask.
    const std::string& GetSaveText() override;
    int ParseSaveText(const std::string& text) override;
    std::unique_ptr<vh::framework::LabelObject> Clone() const override {
        return std::make_unique<ProbabilityLabel>(*this);
    }
    int PlaceAt(double x, double y, vh::Rect* rect) override;

    int GetField(int n, unsigned& captionId, std::string& caption, std::string& value,
                 int showDeviation = -1) const override;
    bool IsFieldIncluded(int n) const override;
    void SetFieldIncluded(int n, bool on) override;
    unsigned SeparatorId() const override;

    std::int32_t includeMask() const { return includeMask_; }
    void setIncludeMask(std::int32_t mask) { includeMask_ = mask; }

  private:
    const SlopeResultProblem* problem_ = nullptr;
    std::string saveText_;
    std::int32_t includeMask_ = -1;  // bit n - 1 shows field n
};

}  // namespace vh::slope
