/*
 * Saves and loads the slope program's drawing by joining the framework's section writers and
 * reader to the few parts that differ here. Writing is one fixed chain of section calls, with
 * local versions for the page and font lines. Reading goes through a SlopeDrawingSections object,
 * which the framework's reader calls back for font sizes and labels. Much of the drawing state is
 * global, so both directions work on the current drawing. Saving and loading by data path derive
 * the drawing file's name first, then hand over to the framework.
 */
#include "slope/files/drawing_file.h"

#include <cmath>
#include <cstdio>
#include <new>
#include <utility>

#include "framework/core/messages.h"
#include "framework/core/text_file.h"
#include "framework/defaults/view_fonts.h"
#include "framework/document/problem_table.h"
#include "framework/drawingfile/drawing_file.h"
#include "framework/drawingfile/drawing_file_extension.h"
#include "framework/drawingfile/drawing_file_name.h"
#include "framework/drawingfile/drawing_file_output.h"
#include "framework/drawingfile/drawing_file_reader.h"
#include "framework/page/page_state.h"
#include "slope/files/slope_view_flags.h"
#include "slope/files/soil_property_label.h"

namespace vh::slope {

namespace {

using vh::framework::DrawingOutput;

constexpr int kDrawingNotReadMessage = 1866;

// The page origin line carries two values no program uses, always 0.
bool WritePageAndScale(DrawingOutput& out) {
    using namespace vh::framework;
    return WritePageHead(out) &&
           out.Put("%+12.4e %+12.4e %+12.4e %+12.4e", g_pageOrigin[0], g_pageOrigin[1], 0.0, 0.0) &&
           WriteEngineeringSection(out);
}

// One size for point and line numbers, one for the axes.
bool WriteFontView(DrawingOutput& out) {
    using namespace vh::framework;
    // Only the node number size is written for both kinds of number; ReadFontSizes copies it to
    // the element numbers on the way back.
    return WriteFontViewHead(out) &&
           out.Put("%+12.4e %+12.4e", g_fontSizes[kNodeNumberFontSize], g_fontSizes[kAxisFontSize]);
}

class SlopeDrawingSections final : public vh::framework::DrawingFileExtension {
  public:
    explicit SlopeDrawingSections(std::shared_ptr<const SoilLabelProgram> soilLabels)
        : soilLabels_(std::move(soilLabels)) {}
    // The object's one field is not changed by reading, so there is nothing to keep or put back.
    void BeginRead() override {}
    void RestoreRead() override {}
    vh::framework::SectionRead ReadSection(std::string_view, vh::framework::DrawingSectionInput&) override {
        return vh::framework::SectionRead::NotOwn;
    }
    bool ReadFontSizes(const std::string& line) override {
        using namespace vh::framework;
        // Starting from the current sizes makes a short line harmless: "0.25" alone sets the
        // number size to 0.25 and leaves the axis size as it was.
        float numbers = g_fontSizes[kNodeNumberFontSize];
        float axes = g_fontSizes[kAxisFontSize];
        std::sscanf(line.c_str(), "%f %f", &numbers, &axes);
        // Both values are checked before either is stored, so a line such as "nan 0.2" is refused
        // with the sizes unchanged.
        if (!std::isfinite(numbers) || !std::isfinite(axes)) return false;
        g_fontSizes[kNodeNumberFontSize] = numbers;
        g_fontSizes[kElementNumberFontSize] = numbers;
        g_fontSizes[kAxisFontSize] = axes;
        return true;
    }
    std::unique_ptr<vh::framework::LabelObject> MakeLabelObject(int kind,
                                                                const std::string& saveText) override {
        // The project label is the framework's own.
        if (kind != kSoilPropertyLabelKind) return nullptr;
        // The pointer is passed on without a move, because one file may hold several soil labels
        // and a moved pointer would be null for the second.
        return std::make_unique<SoilPropertyLabel>(soilLabels_, saveText);
    }
    bool PicturesByRelativePathFirst() const override { return true; }
    bool OldestFilesHaveNoFileInfo() const override { return true; }

  private:
    std::shared_ptr<const SoilLabelProgram> soilLabels_;
};

}  // namespace

vh::framework::DrawingViewFlags SlopeDrawingFileViewFlags(std::int32_t* flags) {
    return {flags,
            kSlopeViewFlagCount,
            {kViewPressureLines, kViewPressureShading, kViewCrackLines, kViewCrackShading, kViewAnchors,
             kViewPictures}};
}

const std::vector<unsigned>& SlopeCustomisableLabelIds() {
    // Position is the key, so entries must not be sorted, inserted or dropped: index 10 is 465,
    // and 528 stands before 527. The eight zeros hold positions 51 to 58, which keeps 405 at 59.
    static const std::vector<unsigned> ids = {
        470, 471, 472,  473,  474,  475,  476,  477,  478,  479,  465,  480,  515,  516,  517,  518,  519,
        520, 521, 522,  523,  524,  525,  526,  528,  527,  529,  530,  531,  532,  534,  533,  3517, 3518,
        535, 536, 3521, 3502, 3503, 3504, 3505, 3506, 3507, 3508, 3509, 3510, 3511, 3512, 3513, 3514, 3600,
        0,   0,   0,    0,    0,    0,    0,    0,    405,  406,  407,  408,  409,  410,  411,  412,  413,
        414, 415, 3617, 5543, 5544, 5545, 5549, 5546, 5547, 5548, 3519, 3520, 3522, 3523};
    return ids;
}

int WriteSlopeDrawingFile(vh::framework::FileWriter& file) {
    using namespace vh::framework;
    try {
        DrawingOutput out(file);
        // The && chain runs left to right, so it fixes the section order in the file and stops at
        // the first writer that fails.
        return WriteFileInfoSection(out) && WritePageAndScale(out) && WriteWindowSection(out) &&
                       WriteViewSection(out) && WriteFontView(out) && WriteAxisSection(out) &&
                       WriteZoomSection(out) && WriteGridSection(out) && WriteTextSection(out) &&
                       WriteSketchSections(out) && WriteCustomStringsSection(out) &&
                       WritePictureSection(out) && WriteCustomColoursSection(out)
                   ? 1
                   : 0;
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        // Running out of memory gives the same 0 as a failed line, so callers need no handler of
        // their own for it.
        return 0;
    }
}

int ReadSlopeDrawingFile(vh::framework::FileReader& file, std::string& line, const std::string& name,
                         std::shared_ptr<const SoilLabelProgram> soilLabels) {
    SlopeDrawingSections sections(std::move(soilLabels));
    return vh::framework::ReadDrawingFile(file, line, name, &sections);
}

int SaveSlopeDrawingFile(const std::string& dataPath) {
    vh::framework::PendingDrawingFile pending(dataPath, vh::framework::DrawingFileName(dataPath),
                                              WriteSlopeDrawingFile);
    // Commit is reached only when Write succeeded.
    return pending.Write() && pending.Commit() ? 1 : 0;
}

int LoadSlopeDrawingFile(const std::string& dataPath, std::shared_ptr<const SoilLabelProgram> soilLabels) {
    const std::string path = vh::framework::DrawingFileName(dataPath);
    // An empty name means there is no drawing file to look for, which callers can tell from a
    // failed read by -1 instead of 0.
    if (path.empty()) return -1;
    SlopeDrawingSections sections(std::move(soilLabels));
    return vh::framework::LoadDrawingFileAt(path, &sections, kDrawingNotReadMessage);
}

}  // namespace vh::slope
