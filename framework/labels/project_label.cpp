/*
 * Supplies the project label's fields, either from a source the product installs or from the
 * active document's project data. FieldLabel::BuildText numbers the fields from 1 and calls
 * GetField and IsFieldIncluded for each. The label itself stores just an include mask, which is
 * also its whole save text. The source is shared by all project labels.
 */
#include "framework/labels/project_label.h"

#include <cstdio>

#include "framework/core/data_file_path.h"
#include "framework/document/drawing_document.h"
#include "framework/labels/custom_label_strings.h"
#include "framework/labels/project_label_page.h"
#include "framework/sketchtext/text_tool.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"

using namespace vh::framework;

namespace vh::framework {

namespace {

constexpr unsigned kFirstCaptionId = 1798;
constexpr int kCommonFieldCount = 5;
constexpr int kUntitledString = 1049;
constexpr int kMaskBits = 32;

ProjectLabelFieldSource g_source;

// An installed source replaces the common five fields entirely; it has to pass them on itself if
// they are still wanted.
bool FieldOf(int n, ProjectLabelField& out) {
    return g_source.field ? g_source.field(n, out) : CommonProjectLabelField(n, out);
}

}  // namespace

void SetProjectLabelFieldSource(const ProjectLabelFieldSource& source) {
    g_source = source;
}

bool CommonProjectLabelField(int n, ProjectLabelField& out) {
    if (n < 1 || n > kCommonFieldCount) return false;
    out.captionId = kFirstCaptionId + static_cast<unsigned>(n - 1);
    const ProjectIdentification& project = ActiveDocument().project;
    switch (n) {
        case 1:
            out.value = project.title;
            break;
        case 2:
            out.value = project.comments;
            break;
        case 3:
            out.value = g_dataFilePath.empty() ? vh::LoadResString(kUntitledString) : DataFileName();
            break;
        case 4:
            out.value = project.lastSavedDate;
            break;
        default:
            out.value = project.lastSavedTime;
            break;
    }
    return true;
}

LabelPageProc ProjectLabel::GetDialogProc() const {
    return ProjectLabelPageProc;
}

int ProjectLabel::PlaceAt(double x, double y, vh::Rect* rect) {
    return AddTextLabel(x, y, rect, this);
}

unsigned ProjectLabel::SeparatorId() const {
    return g_source.separatorId;
}

int ProjectLabel::GetDialogId() const {
    return g_source.pageDialogId;
}

bool ProjectLabel::IsFieldIncluded(int n) const {
    // The range test keeps the shift below 32 bits, so a field above 32 is never included, even
    // with the initial mask of -1.
    return n >= 1 && n <= kMaskBits && (static_cast<std::uint32_t>(includeMask_) & (1u << (n - 1))) != 0;
}

void ProjectLabel::SetFieldIncluded(int n, bool on) {
    if (n < 1 || n > kMaskBits) return;
    const std::uint32_t bit = 1u << (n - 1);
    const std::uint32_t mask = static_cast<std::uint32_t>(includeMask_);
    includeMask_ = static_cast<std::int32_t>(on ? (mask | bit) : (mask & ~bit));
}

const std::string& ProjectLabel::GetSaveText() {
    // The mask is written signed: all fields give "   -1", and clearing field 2 from that gives "
    // -3".
    saveText_ = vh::Format("%5d", includeMask_);
    return saveText_;
}

int ProjectLabel::ParseSaveText(const std::string& text) {
    int mask = includeMask_;
    // Text without a number leaves the mask as it was, and the result is still 1.
    if (std::sscanf(text.c_str(), "%d", &mask) == 1) includeMask_ = mask;
    return 1;
}

int ProjectLabel::GetField(int n, unsigned& captionId, std::string& caption, std::string& value, int) const {
    ProjectLabelField field;
    if (!FieldOf(n, field)) return 0;
    captionId = field.captionId;
    // A caption id that neither the user nor the table knows gives an empty caption, and BuildText
    // then leaves out the separator too.
    g_customLabelStrings.GetLabel(captionId, caption);
    value = std::move(field.value);
    return 1;
}

}  // namespace vh::framework
