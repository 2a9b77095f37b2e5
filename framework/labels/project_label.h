#pragma once
// The project label: a text label whose text is built, each time it is drawn, from the problem's
// project fields (description, comments, file name, last-saved date and time, and the product's own
// fields such as the analysis type). Each label chooses its fields by a mask; the captions and the
// separator are the drawing's custom label strings.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/labels/field_label.h"

namespace vh::framework {

constexpr int kProjectLabelKind = 2;
constexpr int kProjectLabelPageDialog = 31410;

struct ProjectLabelField {
    unsigned captionId = 0;
    std::string value;
};

// What a product shows in its project labels: field n (from 1; false past the last) and the string id
// of the separator between caption and value.
struct ProjectLabelFieldSource {
    std::function<bool(int n, ProjectLabelField& out)> field;
    unsigned separatorId = 1900;
    int pageDialogId = kProjectLabelPageDialog;
};

// Installs the product's fields; without any, the five fields every program has.
void SetProjectLabelFieldSource(const ProjectLabelFieldSource& source);

// Fields 1 to 5 of every program: description, comments, data-file name ("(untitled)" without one),
// last-saved date and time, with the caption ids 1798 to 1802.
bool CommonProjectLabelField(int n, ProjectLabelField& out);

class ProjectLabel : public FieldLabel {
  public:
    ProjectLabel() = default;
    // From the drawing file's save text: the include mask.
    explicit ProjectLabel(const std::string& saveText) { ParseSaveText(saveText); }

    int GetKind() const override { return kProjectLabelKind; }
    int GetDialogId() const override;
    LabelPageProc GetDialogProc() const override;
    const std::string& GetSaveText() override;
    int ParseSaveText(const std::string& text) override;
    std::unique_ptr<LabelObject> Clone() const override { return std::make_unique<ProjectLabel>(*this); }
    // Places a text label holding a copy of this label.
    int PlaceAt(double x, double y, vh::Rect* rect) override;

    int GetField(int n, unsigned& captionId, std::string& caption, std::string& value,
                 int showDeviation = -1) const override;
    bool IsFieldIncluded(int n) const override;
    void SetFieldIncluded(int n, bool on) override;
    // The string id of the separator between caption and value, as the product names it.
    unsigned SeparatorId() const override;

    std::int32_t includeMask() const { return includeMask_; }
    void setIncludeMask(std::int32_t mask) { includeMask_ = mask; }

  private:
    std::string saveText_;
    std::int32_t includeMask_ = -1;  // bit n - 1 shows field n
};

}  // namespace vh::framework
