/*
 * Builds a label's text by asking the derived class for fields from 1 up until GetField returns 0.
 */
#include "framework/labels/field_label.h"

#include "framework/labels/custom_label_strings.h"

namespace vh::framework {

const std::string& FieldLabel::BuildText() {
    std::string separator;
    g_customLabelStrings.GetLabel(SeparatorId(), separator);
    text_.clear();
    unsigned captionId = 0;
    std::string caption;
    std::string value;
    for (int n = 1; GetField(n, captionId, caption, value); ++n) {
        if (!IsFieldIncluded(n)) continue;
        text_ += caption;
        if (!caption.empty()) text_ += separator;
        text_ += value;
        text_ += "\r\n";
    }
    // Removes the final CR LF along with other trailing blanks; text of nothing but white space
    // becomes empty.
    const std::size_t last = text_.find_last_not_of(" \t\r\n");
    text_.resize(last == std::string::npos ? 0 : last + 1);
    return text_;
}

}  // namespace vh::framework
