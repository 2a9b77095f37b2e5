#include "contourcore/drawingfile/result_drawing_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "framework/core/data_file_path.h"
#include "framework/core/messages.h"
#include "framework/core/text_file.h"
#include "framework/document/problem_table.h"
#include "framework/drawingfile/drawing_file.h"
#include "framework/drawingfile/drawing_file_extension.h"
#include "framework/drawingfile/drawing_file_lines.h"
#include "framework/drawingfile/drawing_file_name.h"
#include "framework/drawingfile/drawing_file_output.h"
#include "framework/drawingfile/drawing_file_reader.h"
#include "framework/drawingfile/page_scale_import.h"
#include "platform/base/file_save.h"
#include "platform/base/format.h"
#include "platform/base/paths.h"

namespace vh::contourcore {

using vh::framework::DrawingOutput;
using vh::framework::DrawingSectionInput;
using vh::framework::SectionRead;

namespace {

constexpr int kCannotOpenFileMessage = 1036;
constexpr int kDefineDrawingNotReadMessage = 1380;
constexpr int kContourDrawingNotReadMessage = 1381;
constexpr ResultLabelSize kEveryLabelSize[] = {kLabelSizeNodeNumbers, kLabelSizeElementNumbers,
                                               kLabelSizeContours, kLabelSizeFluxes, kLabelSizeAxes};

// A flag the program does not number keeps no place in the line.
bool IsStoredViewFlag(int flag) {
    return flag >= 1 && flag <= kMaxResultViewFlags;
}

// The program's flags in the order its file keeps them.
bool WriteView(DrawingOutput& out) {
    std::string line;
    const ResultDrawingViewFlags flags = ActiveResultProductTraits().DrawingFileViewFlags();
    for (const int flag : flags.order)
        if (IsStoredViewFlag(flag))
            vh::AppendFormat(line, line.empty() ? "%*d" : " %*d", flags.width,
                             g_resultSettings.viewFlags[flag]);
    return out.PutText("VIEW") && out.PutText(line);
}

// A product of no particular kind keeps the shared label sizes and no sections of its own: what a kind
// keeps beside them (levels and labels over a mesh or a grid, vectors, flow paths) is its product's.
class NeutralSections final : public ResultDrawingSections {
  public:
    bool WriteFontSizes(DrawingOutput& out) override { return WriteLabelSizesLine(out, kEveryLabelSize); }
    bool WriteAfterZoom(DrawingOutput&) override { return true; }
    bool WriteAfterPictures(DrawingOutput&) override { return true; }

    void BeginRead() override {
        for (std::size_t i = 0; i < std::size(kEveryLabelSize); ++i)
            sizes_[i] = ResultLabelSizeAt(kEveryLabelSize[i]);
    }
    void RestoreRead() override {
        for (std::size_t i = 0; i < std::size(kEveryLabelSize); ++i)
            ResultLabelSizeAt(kEveryLabelSize[i]) = sizes_[i];
    }
    bool ReadFontSizes(const std::string& line) override { return ReadLabelSizesLine(line, kEveryLabelSize); }
    SectionRead ReadSection(std::string_view, DrawingSectionInput&) override { return SectionRead::NotOwn; }

  private:
    float sizes_[std::size(kEveryLabelSize)] = {};
};

// What every CONTOUR program reads of its drawing file around the product's sections: the VIEW line in
// the product's order (passed over in a DEFINE program's file, whose flags are not this program's).
class ResultSections final : public vh::framework::DrawingFileExtension {
  public:
    explicit ResultSections(ResultDrawingKind kind)
        : kind_(kind), product_(ActiveResultProductTraits().DrawingSections()) {}

    void BeginRead() override {
        std::copy(std::begin(g_resultSettings.viewFlags), std::end(g_resultSettings.viewFlags), viewFlags_);
        product_->BeginRead();
    }

    void RestoreRead() override {
        product_->RestoreRead();
        std::copy(std::begin(viewFlags_), std::end(viewFlags_), g_resultSettings.viewFlags);
    }

    bool ReadFontSizes(const std::string& line) override { return product_->ReadFontSizes(line); }

    SectionRead ReadSection(std::string_view keyword, DrawingSectionInput& in) override {
        if (keyword.substr(0, 4) == "VIEW") {
            const bool read = kind_ == ResultDrawingKind::Contour ? ReadView(in) : in.Require();
            return read ? SectionRead::Read : SectionRead::Failed;
        }
        if (keyword.substr(0, 8) == "FONTVIEW" || keyword.substr(0, 4) == "PAGE" ||
            keyword.substr(0, 11) == "ENGINEERING")
            return SectionRead::NotOwn;
        return product_->ReadSection(keyword, in);
    }

    std::unique_ptr<vh::framework::LabelObject> MakeLabelObject(int kind,
                                                                const std::string& saveText) override {
        return product_->MakeLabelObject(kind, saveText);
    }
    bool PicturesByRelativePathFirst() const override { return product_->PicturesByRelativePathFirst(); }
    bool OldestFilesHaveNoFileInfo() const override { return product_->OldestFilesHaveNoFileInfo(); }

  private:
    // The flags that older files lack are shown or hidden as the product says; the line's numbers are
    // taken in order as far as they go.
    static bool ReadView(DrawingSectionInput& in) {
        if (!in.Require()) return false;
        std::int32_t* v = g_resultSettings.viewFlags;
        const ResultDrawingViewFlags flags = ActiveResultProductTraits().DrawingFileViewFlags();
        for (const int shown : flags.shownByOlderFiles)
            if (IsStoredViewFlag(shown)) v[shown] = 1;
        for (const int hidden : flags.hiddenByOlderFiles)
            if (IsStoredViewFlag(hidden)) v[hidden] = 0;
        std::vector<int> stored;
        for (const int flag : flags.order)
            if (IsStoredViewFlag(flag)) stored.push_back(flag);
        std::int32_t read[kMaxResultViewFlags + 1] = {};
        const int count = static_cast<int>(stored.size());
        const int got = vh::framework::ParseViewFlagsLine(in.Line(), read, kMaxResultViewFlags + 1);
        if (got < 0) return false;
        for (int i = 0; i < count && i < got; ++i) v[stored[static_cast<std::size_t>(i)]] = read[i];
        return true;
    }

    ResultDrawingKind kind_;
    std::unique_ptr<ResultDrawingSections> product_;
    std::int32_t viewFlags_[kMaxResultViewFlags + 1] = {};
};

}  // namespace

std::string ResultDrawingFileName(std::string_view dataPath, std::string_view extension) {
    const std::size_t nameAt = vh::FileNameOffset(dataPath);
    const std::size_t period = dataPath.rfind('.');
    if (period == std::string_view::npos || period <= nameAt) return {};
    std::string name(dataPath.substr(0, period));
    name += extension;
    return name;
}

bool ReadLabelSizesLine(const std::string& line, std::span<const ResultLabelSize> slots) {
    const std::size_t count = std::min<std::size_t>(slots.size(), 5);
    float sizes[5] = {};
    for (std::size_t i = 0; i < count; ++i) sizes[i] = ResultLabelSizeAt(slots[i]);
    // A number past the product's count is read and ignored, as a scan of only its count would leave it.
    std::sscanf(line.c_str(), "%f %f %f %f %f", &sizes[0], &sizes[1], &sizes[2], &sizes[3], &sizes[4]);
    if (!std::all_of(sizes, sizes + count, [](float s) { return std::isfinite(s); })) return false;
    for (std::size_t i = 0; i < count; ++i) ResultLabelSizeAt(slots[i]) = sizes[i];
    return true;
}

bool WriteLabelSizesLine(DrawingOutput& out, std::span<const ResultLabelSize> slots) {
    std::string line;
    for (const ResultLabelSize slot : slots)
        vh::AppendFormat(line, line.empty() ? "%+12.4e" : " %+12.4e", ResultLabelSizeAt(slot));
    return out.PutText(line);
}

// The product's hook has its default here, beside the sections every kind shares.
std::unique_ptr<ResultDrawingSections> ResultProductTraits::DrawingSections() {
    return std::make_unique<NeutralSections>();
}

int WriteResultDrawingFile(vh::framework::FileWriter& file) {
    using namespace vh::framework;
    try {
        const std::unique_ptr<ResultDrawingSections> sections = ActiveResultProductTraits().DrawingSections();
        DrawingOutput out(file);
        return WriteFileInfoSection(out) && WriteWindowSection(out) && WriteView(out) &&
                       sections->WriteAfterView(out) && WriteFontViewHead(out) &&
                       sections->WriteFontSizes(out) && WriteAxisSection(out) && WriteZoomSection(out) &&
                       sections->WriteAfterZoom(out) && WriteGridSection(out) && WriteTextSection(out) &&
                       WriteSketchSections(out) && WriteCustomColoursSection(out) &&
                       WriteCustomStringsSection(out) && WritePictureSection(out) &&
                       sections->WriteAfterPictures(out)
                   ? 1
                   : 0;
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        return 0;
    }
}

int ReadResultDrawingFile(vh::framework::FileReader& file, ResultDrawingKind kind, std::string& line,
                          const std::string& name) {
    ResultSections sections(kind);
    return vh::framework::ReadDrawingFile(file, line, name, &sections);
}

int SaveResultDrawingFile() {
    using namespace vh::framework;
    const std::string& dataPath = g_dataFilePath;
    const std::string path =
        ResultDrawingFileName(dataPath, ActiveResultProductTraits().ContourDrawingExtension(g_resultProblem));
    if (path.empty()) {
        ShowResourceMessageWithText(MessageOwner(), kCannotOpenFileMessage, "\n" + dataPath);
        return 0;
    }
    PendingDrawingFile pending(dataPath, path, WriteResultDrawingFile);
    if (!pending.Write() || !pending.Commit()) return 0;
    g_resultProblem.document.modified = 0;
    return 1;
}

int LoadContourDrawingFileAt(const std::string& path) {
    ResultSections sections(ResultDrawingKind::Contour);
    return vh::framework::LoadDrawingFileAt(path, &sections, kContourDrawingNotReadMessage);
}

int LoadDefineDrawingFileAt(const std::string& path, bool pageAndScaleOnly) {
    using namespace vh::framework;
    if (!pageAndScaleOnly) {
        ResultSections sections(ResultDrawingKind::Define);
        return LoadDrawingFileAt(path, &sections, kDefineDrawingNotReadMessage);
    }
    // Read as the drawing file itself is: never through another user's link, never a FIFO.
    const int fd = vh::OpenRegularFileForReading(path, vh::ReadRules{true, -1});
    if (fd < 0) return -1;
    std::string line;
    int read;
    {
        FileReader reader(fd);
        read = ImportPageAndScale(reader, line);
        ReleaseFileReader(reader);
    }
    vh::CloseFile(fd);
    if (read) return 1;
    ShowResourceMessageWithText(MessageOwner(), kDefineDrawingNotReadMessage, line);
    return 0;
}

int LoadResultDrawingFile() {
    const std::string& dataPath = vh::framework::g_dataFilePath;
    const std::string path =
        ResultDrawingFileName(dataPath, ActiveResultProductTraits().ContourDrawingExtension(g_resultProblem));
    if (!path.empty()) {
        const int read = LoadContourDrawingFileAt(path);
        if (read >= 0) return read;
    }
    const std::string definePath = vh::framework::DrawingFileName(dataPath);
    if (definePath.empty()) return -1;
    return LoadDefineDrawingFileAt(definePath, false);
}

}  // namespace vh::contourcore
