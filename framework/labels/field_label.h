#pragma once
// A label object whose text is a list of fields, each a caption, a separator and a value: the project
// label and a product's own labels of that form. The captions and the separator are the drawing's custom
// label strings, so renaming one changes every label that shows it; each label chooses its fields.
#include <string>

#include "framework/sketchtext/label_object.h"

namespace vh::framework {

class FieldLabel : public LabelObject {
  public:
    const std::string& GetText() override { return BuildText(); }

    // 1 with field n's caption id, caption (the user's or the string table's) and value; 0 past the last
    // field. showDeviation chooses whether values carry their standard deviation: -1 as the label does.
    virtual int GetField(int n, unsigned& captionId, std::string& caption, std::string& value,
                         int showDeviation = -1) const = 0;
    virtual bool IsFieldIncluded(int n) const = 0;
    // Nothing for a field the label cannot choose.
    virtual void SetFieldIncluded(int n, bool on) = 0;
    // The string id of the separator between caption and value.
    virtual unsigned SeparatorId() const = 0;
    // Whether the label's values can carry standard deviations, and whether it shows them.
    virtual bool CanShowDeviations() const { return false; }
    virtual bool ShowsDeviations() const { return false; }
    virtual void SetShowsDeviations(bool) {}

    // Every included field as "caption: value" lines joined by CR LF, trailing white space removed.
    const std::string& BuildText();

  private:
    std::string text_;
};

}  // namespace vh::framework
