/*
 * Writes and reads the product's own parts of the drawing file and passes the rest to the shared
 * field sections held in field_. The yield colour and the kind of displacement drawing live in the
 * caller's tables, while the arrow settings and label sizes are shared program settings. Reading
 * stores values straight into these places, so BeginRead keeps a copy of the two table values and
 * RestoreRead puts them back. Each writer stops at the first output that fails and returns false.
 */
#include "stress/contour/stress_drawing_sections.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "contourcore/fieldproduct/field_drawing_sections.h"
#include "contourcore/problem/result_settings.h"
#include "framework/drawingfile/drawing_file_output.h"

using namespace vh::contourcore;
using vh::framework::DrawingOutput;
using vh::framework::DrawingSectionInput;
using vh::framework::SectionRead;

namespace vh::stress {

namespace {

constexpr const char* kYieldKeyword = "YIELDCONDITION";
constexpr std::int32_t kDrawAsBase = 740;  // VECTOR keeps the drawing as 1 (deformed mesh) or 2 (vectors)

class StressSections final : public ResultDrawingSections {
  public:
    explicit StressSections(StressResultTables& tables)
        : field_(MakeFieldDrawingSections()), tables_(tables) {}

    bool WriteAfterView(DrawingOutput& out) override {
        // Red is in the lowest byte, then green, then blue: 0x00FFFF is written as 255 255 0.
        const std::uint32_t c = tables_.yieldColour;
        return out.PutText(kYieldKeyword) &&
               out.Put("%5d %5d %5d", static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                       static_cast<int>((c >> 16) & 0xFF));
    }
    bool WriteFontSizes(DrawingOutput& out) override {
        return out.Put("%+12.4e %+12.4e %+12.4e %+12.4e", ResultLabelSizeAt(kLabelSizeNodeNumbers),
                       ResultLabelSizeAt(kLabelSizeElementNumbers), ResultLabelSizeAt(kLabelSizeContours),
                       ResultLabelSizeAt(kLabelSizeAxes));
    }
    bool WriteAfterZoom(DrawingOutput& out) override {
        if (!WriteContourSection(out) || !WriteContourLabelSection(out)) return false;
        const VectorSettings& v = g_resultSettings.vectors;
        const std::vector<ResultMaterial>& materials = g_resultProblem.materials;
        if (!out.PutText("VECTOR") ||
            !out.Put("%5d %5d %+12.4e", tables_.displacement.drawing - kDrawAsBase, v.lengthUnit,
                     v.maxArrowLength) ||
            !out.Put("%-10s %5d", "MATERIAL", static_cast<int>(materials.size())))
            return false;
        for (const ResultMaterial& m : materials) {
            if (m.number != 0 && !out.Put(" %5d %5d", m.number, m.hidden)) return false;
        }
        return true;
    }
    // Nothing is written here, and true reports that as success.
    bool WriteAfterPictures(DrawingOutput&) override { return true; }

    // Must run before any section is read, since RestoreRead brings back whatever was kept here.
    // The field sections keep their own state by the same pair of calls.
    void BeginRead() override {
        field_->BeginRead();
        yieldColour_ = tables_.yieldColour;
        drawing_ = tables_.displacement.drawing;
    }
    void RestoreRead() override {
        field_->RestoreRead();
        tables_.yieldColour = yieldColour_;
        tables_.displacement.drawing = drawing_;
    }
    // Node numbers, element numbers, contour labels, axes; the values a shorter line lacks keep theirs.
    bool ReadFontSizes(const std::string& line) override {
        constexpr ResultLabelSize kSlots[] = {kLabelSizeNodeNumbers, kLabelSizeElementNumbers,
                                              kLabelSizeContours, kLabelSizeAxes};
        return ReadLabelSizesLine(line, kSlots);
    }
    std::unique_ptr<vh::framework::LabelObject> MakeLabelObject(int kind,
                                                                const std::string& saveText) override {
        return field_->MakeLabelObject(kind, saveText);
    }
    bool PicturesByRelativePathFirst() const override { return field_->PicturesByRelativePathFirst(); }
    bool OldestFilesHaveNoFileInfo() const override { return field_->OldestFilesHaveNoFileInfo(); }

    SectionRead ReadSection(std::string_view keyword, DrawingSectionInput& in) override {
        // Matches the start of the keyword, so longer text after the word is accepted, while a
        // keyword shorter than the word does not match.
        const auto starts = [&](std::string_view word) { return keyword.substr(0, word.size()) == word; };
        // The product's own keywords are tried first; a section handled here never reaches the
        // field reader.
        if (starts(kYieldKeyword)) return ReadYieldColour(in) ? SectionRead::Read : SectionRead::Failed;
        if (starts("VECTOR")) return ReadVector(in) ? SectionRead::Read : SectionRead::Failed;
        return field_->ReadSection(keyword, in);
    }

  private:
    // Red, green, blue; the components a shorter line lacks are those of yellow.
    bool ReadYieldColour(DrawingSectionInput& in) {
        if (!in.Require()) return false;
        int rgb[3] = {255, 255, 0};
        // The count sscanf returns is not needed, because a component it does not reach keeps its
        // preset: a line with just 10 20 gives 10, 20, 0.
        std::sscanf(in.Line().c_str(), "%d %d %d", &rgb[0], &rgb[1], &rgb[2]);
        for (const int c : rgb) {
            if (c < 0 || c > 255) return false;
        }
        // The range check above must come first: a component over 255 or below 0 would spill into
        // its neighbours' bytes.
        tables_.yieldColour = static_cast<std::uint32_t>(rgb[0] | (rgb[1] << 8) | (rgb[2] << 16));
        return true;
    }
    // The drawing (1 deformed mesh, 2 vectors), the length unit and the longest displacement's length.
    bool ReadVector(DrawingSectionInput& in) {
        if (!in.Require()) return false;
        int drawAs = 0, unit = 0;
        char length[64] = {};
        // All three values are required. The width of 63 leaves room for the terminator in the 64
        // characters.
        if (std::sscanf(in.Line().c_str(), "%d %d %63s", &drawAs, &unit, length) != 3) return false;
        char* end = nullptr;
        const float value = std::strtof(length, &end);
        // strtof accepts words such as inf and nan, hence the finite test; end still at the start
        // means that no number was found. Nothing is stored until every value has passed, so a
        // refused line leaves the settings as they were.
        if (end == length || !std::isfinite(value) || value < 0 || (drawAs != 1 && drawAs != 2) ||
            (unit != kVectorLengthMillimetres && unit != kVectorLengthInches))
            return false;
        tables_.displacement.drawing = kDrawAsBase + drawAs;
        g_resultSettings.vectors.lengthUnit = unit;
        g_resultSettings.vectors.maxArrowLength = value;
        return true;
    }

    std::unique_ptr<ResultDrawingSections> field_;
    // Held by reference: the tables must outlive this object.
    StressResultTables& tables_;
    std::uint32_t yieldColour_ = 0;
    std::int32_t drawing_ = kDrawDeformedMesh;
};

}  // namespace

std::unique_ptr<ResultDrawingSections> MakeStressDrawingSections(StressResultTables& tables) {
    return std::make_unique<StressSections>(tables);
}

}  // namespace vh::stress
