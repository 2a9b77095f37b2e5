#pragma once
// A text label of the slope drawing kept as the drawing file holds it: the soil-property label and the
// project label are rebuilt from their save text by the slope DEFINE program's labels; until the program
// has them, the text is kept exactly as read and written back byte for byte.
#include <memory>
#include <string>

#include "framework/sketchtext/label_object.h"

namespace vh::slope {

constexpr int kSoilPropertyLabelKind = 1;
constexpr int kSlopeProjectLabelKind = 2;

class SavedLabel : public vh::framework::LabelObject {
  public:
    SavedLabel(int kind, std::string saveText) : kind_(kind), saveText_(std::move(saveText)) {}

    // Nothing is drawn for a label that is only kept.
    const std::string& GetText() override { return text_; }
    int GetKind() const override { return kind_; }
    int GetDialogId() const override { return 0; }
    vh::framework::LabelPageProc GetDialogProc() const override { return nullptr; }
    const std::string& GetSaveText() override { return saveText_; }
    int ParseSaveText(const std::string& text) override {
        saveText_ = text;
        return 1;
    }
    std::unique_ptr<vh::framework::LabelObject> Clone() const override {
        return std::make_unique<SavedLabel>(*this);
    }

  private:
    int kind_;
    std::string saveText_;
    std::string text_;
};

}  // namespace vh::slope
