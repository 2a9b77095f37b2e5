/*
 * Feeds a text label with the rows of one soil, rebuilt from the program's problem on each query,
 * so no soil values are stored in the label. The state it keeps is the soil number, the mask and
 * the deviation flag, which the save text writes out and reads back. The mask is addressed through
 * a row's field key, not its position. Sketch Text clicks first choose a soil, then place the
 * label.
 */
#include "slope/files/soil_property_label.h"

#include <cinttypes>
#include <cstdio>

#include "framework/labels/custom_label_strings.h"
#include "framework/sketchtext/text_tool.h"
#include "platform/base/format.h"
#include "slope/files/soil_label_page.h"

namespace vh::slope {

namespace {

// Keys 1 to 64 map to bits 0 to 63; a larger key would shift past the mask's width, which is
// undefined.
constexpr int kMaskBits = 64;

}  // namespace

// The static empty program gives labels without a program a reference that stays valid after the
// call.
const SoilLabelProgram& SoilPropertyLabel::Program() const {
    static const SoilLabelProgram none;
    return program_ ? *program_ : none;
}

const SlopeProblem& SoilPropertyLabel::Problem() const {
    static const SlopeProblem none;
    return Program().problem ? Program().problem() : none;
}

bool SoilPropertyLabel::Probabilistic() const {
    return Problem().settings.probabilistic != 0;
}

vh::framework::LabelPageProc SoilPropertyLabel::GetDialogProc() const {
    return SoilLabelPageProc;
}

void SoilPropertyLabel::IncludeAllFields() {
    includeMask_ = ~std::uint64_t{0};
    showDeviations_ = Probabilistic() ? 1 : 0;
}

const std::string& SoilPropertyLabel::GetSaveText() {
    // Saving changes the label itself: in a deterministic problem the flag is cleared, not just
    // written as 0.
    if (!Probabilistic()) showDeviations_ = 0;
    saveText_ =
        vh::Format("%5d %5" PRId64 " %5d", soil_, static_cast<std::int64_t>(includeMask_), showDeviations_);
    return saveText_;
}

int SoilPropertyLabel::ParseSaveText(const std::string& text) {
    int soil = 0;
    // Mask and flag start from the label's current values, so a text that ends early leaves them
    // as they were.
    std::int64_t mask = static_cast<std::int64_t>(includeMask_);
    int show = showDeviations_;
    const int read = std::sscanf(text.c_str(), "%d %" SCNd64 " %d", &soil, &mask, &show);
    if (read >= 1) soil_ = soil;
    if (read >= 2) includeMask_ = static_cast<std::uint64_t>(mask);
    if (read >= 3) showDeviations_ = show;
    return read >= 1 && soil > 0 ? 1 : 0;
}

int SoilPropertyLabel::GetField(int n, unsigned& captionId, std::string& caption, std::string& value,
                                int showDeviation) const {
    const std::vector<SoilPropertyRow> rows = SoilPropertyRows(Problem(), soil_, *Program().captions);
    if (n < 1 || n > static_cast<int>(rows.size())) return 0;
    const SoilPropertyRow& row = rows[static_cast<std::size_t>(n - 1)];
    // A negative showDeviation means the label's own flag decides; a deterministic problem
    // overrides both.
    const bool show = Probabilistic() && (showDeviation < 0 ? showDeviations_ != 0 : showDeviation != 0);
    captionId = row.captionId;
    vh::framework::g_customLabelStrings.GetLabel(captionId, caption);
    value = SoilRowValueText(row, show, *Program().captions);
    return 1;
}

int SoilPropertyLabel::KeyOfRow(int soil, int n) const {
    const std::vector<SoilPropertyRow> rows = SoilPropertyRows(Problem(), soil, *Program().captions);
    if (n < 1 || n > static_cast<int>(rows.size())) return kSoilKeyNone;
    return rows[static_cast<std::size_t>(n - 1)].fieldKey;
}

bool SoilPropertyLabel::IsFieldIncluded(int n) const {
    const int key = KeyOfRow(soil_, n);
    // For a soil whose keys run 1, 2, 3, 4, 7, 8, row 5 has key 7 and so tests bit 6.
    return key > 0 && key <= kMaskBits && (includeMask_ >> (key - 1) & 1u) != 0;
}

void SoilPropertyLabel::SetFieldIncluded(int n, bool on) {
    const int key = KeyOfRow(soil_, n);
    if (key <= 0 || key > kMaskBits) return;
    const std::uint64_t bit = std::uint64_t{1} << (key - 1);
    includeMask_ = on ? (includeMask_ | bit) : (includeMask_ & ~bit);
}

unsigned SoilPropertyLabel::SeparatorId() const {
    return Program().separatorId;
}

bool SoilPropertyLabel::CanShowDeviations() const {
    return Probabilistic();
}

int SoilPropertyLabel::CursorAt(double x, double y) const {
    const SoilLabelProgram& program = Program();
    const int index = program.soilAt ? program.soilAt(x, y) : -1;
    // The same test as in PlaceAt, so the cursor changes just where a click would choose a soil.
    return index >= 0 && index + 1 != soil_ ? program.chooseCursor : 0;
}

int SoilPropertyLabel::PlaceAt(double x, double y, vh::Rect* rect) {
    const SoilLabelProgram& program = Program();
    const int index = program.soilAt ? program.soilAt(x, y) : -1;
    if (index >= 0 && index + 1 != soil_) {
        soil_ = index + 1;
        if (program.markSoil) program.markSoil(index);
        // The label's page lists the new soil.
        if (program.tellPage) program.tellPage(index);
        return 1;
    }
    // With no soil chosen the click counts as handled, but no label is added.
    if (soil_ == 0) return 1;
    return vh::framework::AddTextLabel(x, y, rect, this);
}

}  // namespace vh::slope
