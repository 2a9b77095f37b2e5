#pragma once
// The soil-property label: a text label listing the properties of one soil, rebuilt from the problem each
// time it is drawn. The label chooses its rows by a 64-bit mask of the soil rows' field keys, so a choice
// made for one soil means the same rows for another; the drawing file keeps the soil, the mask and whether
// standard deviations are shown.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "framework/labels/field_label.h"
#include "slope/files/soil_property_rows.h"

namespace vh::slope {

constexpr int kSoilPropertyLabelKind = 1;
constexpr int kSlopeProjectLabelKind = 2;  // the framework's project label
constexpr int kSoilLabelPageDialog = 2065;

// What a slope program gives its soil labels: its captions, its problem and how a click finds a soil. Each
// label keeps the program it was made for, so the labels of two programs never read each other's problem.
struct SoilLabelProgram {
    const SoilCaptionIds* captions = &kDefineSoilCaptions;
    unsigned separatorId = 3600;
    const SlopeProblem& (*problem)() = nullptr;
    // The command the label's page takes, with the 0-based index of a soil a click chose, in lParam.
    int soilChosenCommand = 612;
    // Whether Sketch Text runs: its page then belongs to a label being placed.
    bool (*placing)() = nullptr;
    // The 0-based index of the soil at the world point, -1 for none.
    int (*soilAt)(double x, double y) = nullptr;
    // Marks the soil of the 0-based index in the view; -1 removes the mark.
    void (*markSoil)(int index) = nullptr;
    // Hands the soil a click chose to the page of the open Sketch Text dialog (soilChosenCommand).
    void (*tellPage)(int index) = nullptr;
    // The cursor over a soil that a click would choose.
    int chooseCursor = 2001;
};

class SoilPropertyLabel : public vh::framework::FieldLabel {
  public:
    // A label of `program` (none: the default captions over an empty problem), no soil chosen, every row
    // shown.
    explicit SoilPropertyLabel(std::shared_ptr<const SoilLabelProgram> program = nullptr)
        : program_(std::move(program)) {
        IncludeAllFields();
    }
    // From the drawing file's save text; a text without a soil keeps the label without one.
    SoilPropertyLabel(std::shared_ptr<const SoilLabelProgram> program, const std::string& saveText)
        : SoilPropertyLabel(std::move(program)) {
        ParseSaveText(saveText);
    }

    // The program the label was made for.
    const SoilLabelProgram& Program() const;

    int GetKind() const override { return kSoilPropertyLabelKind; }
    int GetDialogId() const override { return kSoilLabelPageDialog; }
    vh::framework::LabelPageProc GetDialogProc() const override;
    // "%5d %5lld %5d": soil, mask (all ones as -1), deviations shown (0 in a deterministic problem).
    const std::string& GetSaveText() override;
    // 1 when the text names a soil.
    int ParseSaveText(const std::string& text) override;
    std::unique_ptr<vh::framework::LabelObject> Clone() const override {
        return std::make_unique<SoilPropertyLabel>(*this);
    }
    // A click of Sketch Text: on another soil it chooses that soil; on the label's own soil, or away from
    // any once a soil is chosen, it places the label. 1, or 0 when the label could not be stored.
    int PlaceAt(double x, double y, vh::Rect* rect) override;
    // Over a soil other than the label's, the cursor that says a click chooses it.
    int CursorAt(double x, double y) const override;

    int GetField(int n, unsigned& captionId, std::string& caption, std::string& value,
                 int showDeviation = -1) const override;
    bool IsFieldIncluded(int n) const override;
    void SetFieldIncluded(int n, bool on) override;
    unsigned SeparatorId() const override;
    bool CanShowDeviations() const override;
    bool ShowsDeviations() const override { return showDeviations_ != 0; }
    void SetShowsDeviations(bool on) override { showDeviations_ = on ? 1 : 0; }

    // Every row, deviations shown as the problem is probabilistic.
    void IncludeAllFields();

    int soil() const { return soil_; }
    void setSoil(int number) { soil_ = number; }
    std::uint64_t includeMask() const { return includeMask_; }
    void setIncludeMask(std::uint64_t mask) { includeMask_ = mask; }

  private:
    const SlopeProblem& Problem() const;
    bool Probabilistic() const;
    int KeyOfRow(int soil, int n) const;

    std::shared_ptr<const SoilLabelProgram> program_;
    std::string saveText_;
    std::int32_t soil_ = 0;  // 1-based, 0 none chosen
    std::uint64_t includeMask_ = ~std::uint64_t{0};
    std::int32_t showDeviations_ = 0;
};

}  // namespace vh::slope
