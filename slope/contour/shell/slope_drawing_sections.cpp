/*
 * Writes and reads the slope program's own parts of a drawing file: label sizes, factor contour
 * levels and labelled segments. A read puts levels and labels into the StoredFactorContours shared
 * with the caller and does not change the problem, while label sizes go straight into the global
 * slots. BeginRead copies both so that RestoreRead can undo a read. ApplyStoredFactorContours
 * later hands the stored levels and labels to the loaded problem, and until then WriteAfterZoom
 * writes them from the store.
 */
#include "slope/contour/shell/slope_drawing_sections.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "contourcore/drawingfile/segment_label_records.h"
#include "contourcore/problem/result_settings.h"
#include "framework/drawingfile/drawing_file_extension.h"
#include "framework/drawingfile/drawing_file_lines.h"
#include "framework/drawingfile/drawing_file_output.h"
#include "slope/contour/result_open.h"
#include "slope/contour/shell/probability_label.h"
#include "slope/contour/shell/viewed_method.h"
#include "slope/files/soil_property_label.h"

namespace vh::slope {

namespace {

using vh::contourcore::kLabelSizeAxes;
using vh::contourcore::kLabelSizeContours;
using vh::contourcore::kLabelSizeFluxes;
using vh::contourcore::kLabelSizeNodeNumbers;
using vh::contourcore::ResultLabelSizeAt;
using vh::contourcore::StoredSegmentLabel;
using vh::framework::DrawingOutput;
using vh::framework::DrawingSectionInput;
using vh::framework::SectionRead;

// The program's four sizes in the shared slots: the factor-of-safety values take the slot the field
// programs give their flux labels.
constexpr vh::contourcore::ResultLabelSize kSizeSlots[] = {kLabelSizeNodeNumbers, kLabelSizeContours,
                                                           kLabelSizeFluxes, kLabelSizeAxes};
constexpr float kLargestLabelPoints = 1000;

class SlopeSections final : public vh::contourcore::ResultDrawingSections {
  public:
    SlopeSections(const SlopeResultProblem& problem, StoredFactorContours& stored,
                  std::shared_ptr<const SoilLabelProgram> soilLabels)
        : problem_(problem), stored_(stored), soilLabels_(std::move(soilLabels)) {}

    bool WriteFontSizes(DrawingOutput& out) override {
        return out.Put("%+12.4e %+12.4e %+12.4e %+12.4e", ResultLabelSizeAt(kSizeSlots[0]),
                       ResultLabelSizeAt(kSizeSlots[1]), ResultLabelSizeAt(kSizeSlots[2]),
                       ResultLabelSizeAt(kSizeSlots[3]));
    }

    bool WriteAfterZoom(DrawingOutput& out) override {
        // Before the results are loaded, what the file held is written back as read.
        const bool loaded = !problem_.surfaces.centres.empty();
        const ContourLevels& l = loaded ? problem_.levels : stored_.levels;
        // The lambda returns each set number unchanged, and ApplyStoredFactorContours uses the
        // same numbers as indexes into the problem's contours.
        const std::vector<StoredSegmentLabel> labels =
            loaded ? vh::contourcore::LabelledSegments(problem_.contours, [](std::int32_t s) { return s; })
                   : stored_.labels;
        // The levels go before the labels because ReadLabels drops labels while the stored level
        // count is below 1.
        return out.PutText("CONTOUR") && out.Put("%5d %+12.4e %+12.4e", l.count, l.first, l.increment) &&
               vh::contourcore::WriteSegmentLabels(out, "CONVALUES", labels);
    }

    bool WriteAfterPictures(DrawingOutput&) override { return true; }

    void BeginRead() override {
        // RestoreRead puts back whatever was copied here last, so this has to run before a read
        // changes the store or the sizes.
        kept_ = stored_;
        for (int i = 0; i < 4; ++i) keptSizes_[i] = ResultLabelSizeAt(kSizeSlots[i]);
    }
    void RestoreRead() override {
        stored_ = kept_;
        for (int i = 0; i < 4; ++i) ResultLabelSizeAt(kSizeSlots[i]) = keptSizes_[i];
    }

    // The project label is the framework's own.
    std::unique_ptr<vh::framework::LabelObject> MakeLabelObject(int kind,
                                                                const std::string& saveText) override {
        if (kind == kSoilPropertyLabelKind) return std::make_unique<SoilPropertyLabel>(soilLabels_, saveText);
        if (kind == kProbabilityLabelKind) return std::make_unique<ProbabilityLabel>(&problem_, saveText);
        return nullptr;
    }
    bool PicturesByRelativePathFirst() const override { return true; }
    bool OldestFilesHaveNoFileInfo() const override { return true; }

    bool ReadFontSizes(const std::string& line) override {
        float sizes[4] = {};
        // Fewer than four numbers are accepted: "12 10 x" gives a count of 2 and leaves the last
        // two sizes alone, and an empty line gives a negative count, so the loop does not run.
        const int count =
            std::sscanf(line.c_str(), "%f %f %f %f", &sizes[0], &sizes[1], &sizes[2], &sizes[3]);
        for (int i = 0; i < count; ++i) {
            // Sizes before a non-finite one have already been set by then; RestoreRead is what
            // takes them back.
            if (!std::isfinite(sizes[i])) return false;
            // A 0, -3 or 1500 leaves the present size in its slot without failing the read.
            if (sizes[i] > 0 && sizes[i] <= kLargestLabelPoints) ResultLabelSizeAt(kSizeSlots[i]) = sizes[i];
        }
        return true;
    }

    SectionRead ReadSection(std::string_view keyword, DrawingSectionInput& in) override {
        const auto starts = [&](std::string_view word) { return keyword.substr(0, word.size()) == word; };
        bool read = true;
        // Only the start of the keyword is compared, so text after the word does not matter. The
        // two words part at the fourth letter, V against T, so neither can be taken for the other.
        if (starts("CONVALUES"))
            read = ReadLabels(keyword, in);
        else if (starts("CONTOUR"))
            read = ReadLevels(in);
        else
            return SectionRead::NotOwn;
        return read ? SectionRead::Read : SectionRead::Failed;
    }

  private:
    bool ReadLevels(DrawingSectionInput& in) {
        // Parsed into a local so that a line refused below leaves the stored levels as they were.
        // A count of 0 is accepted.
        ContourLevels l;
        if (!in.Require() ||
            std::sscanf(in.Line().c_str(), "%d %f %f", &l.count, &l.first, &l.increment) != 3 ||
            l.count < 0 || l.count > vh::framework::kMaxDrawingRecords || !std::isfinite(l.first) ||
            !std::isfinite(l.increment))
            return false;
        stored_.levels = l;
        return true;
    }

    // Labels belong to levels: without any, the pairs are passed over as lines without a keyword.
    bool ReadLabels(std::string_view keyword, DrawingSectionInput& in) {
        if (stored_.levels.count < 1) return true;
        std::vector<StoredSegmentLabel> labels;
        if (!vh::contourcore::ReadSegmentLabels(keyword, in, labels)) return false;
        stored_.labels = std::move(labels);
        return true;
    }

    // Held by reference: the problem and the store must outlive this object.
    const SlopeResultProblem& problem_;
    StoredFactorContours& stored_;
    std::shared_ptr<const SoilLabelProgram> soilLabels_;
    StoredFactorContours kept_;
    float keptSizes_[4] = {};
};

}  // namespace

std::unique_ptr<vh::contourcore::ResultDrawingSections> MakeSlopeDrawingSections(
    const SlopeResultProblem& problem, StoredFactorContours& stored,
    std::shared_ptr<const SoilLabelProgram> soilLabels) {
    return std::make_unique<SlopeSections>(problem, stored, std::move(soilLabels));
}

void ApplyStoredFactorContours(SlopeResultProblem& problem, StoredFactorContours& stored) {
    // Stored levels are used only for a grid-and-radius problem and when there is at least one;
    // otherwise they are dropped with the labels at the end.
    if (stored.levels.count > 0 && problem.data.settings.slipOption == SlipSurfaceOption::GridAndRadius) {
        problem.levels = stored.levels;
        // Has to run before the labels are placed, as they go on the segments of the contours
        // traced here.
        RebuildFactorContours(problem, kFactorContourTolerance);
        // A negative set is skipped before the cast, where -1 would turn into a huge index.
        for (const StoredSegmentLabel& l : stored.labels)
            if (l.set >= 0)
                vh::contourcore::LabelSegment(problem.contours, static_cast<std::size_t>(l.set), l.segment);
    }
    stored = StoredFactorContours{};
}

}  // namespace vh::slope
