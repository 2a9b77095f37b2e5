#include "definecore/opensave/problem_files.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "definecore/problem/define_traits.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/new_problem.h"
#include "definecore/problem/problem_state.h"
#include "framework/axes/drawing_axes.h"
#include "framework/core/data_file_path.h"
#include "framework/core/messages.h"
#include "framework/core/program_texts.h"
#include "framework/core/text_file.h"
#include "framework/defaults/view_fonts.h"
#include "framework/drawingfile/drawing_file.h"
#include "framework/drawingfile/drawing_file_name.h"
#include "framework/drawingfile/page_scale_import.h"
#include "framework/page/page_state.h"
#include "framework/product/product_traits.h"
#include "framework/sketchtext/text_label.h"
#include "platform/base/file_save.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kCannotOpenFileMessage = 1036;
constexpr int kCannotWriteMessage = 1865;
constexpr int kCannotReadFileMessage = 1866;
constexpr int kPageAndScaleGeneratedMessage = 1629;
constexpr int kOpenCaptionString = 1104;
constexpr int kCharactersReplacedMessage = 3989;

// A data file that cannot be opened is named, so the user knows which one.
void ReportCannotOpen(const std::string& path) {
    ShowResourceMessageWithText(MessageOwner(), kCannotOpenFileMessage, "\n" + path);
}

ImportFileReader& ProductImportReader() {
    static ImportFileReader reader = nullptr;
    return reader;
}

ProblemPageFitter& ProductPageFitter() {
    static ProblemPageFitter fitter;
    return fitter;
}

void ShowPageAndScaleGenerated() {
    vh::MessageBeep();
    vh::ShowMessageBox(MessageOwner(), vh::LoadResString(kPageAndScaleGeneratedMessage),
                       vh::LoadResString(kOpenCaptionString), MB_OK | MB_ICONASTERISK);
}

// A text the files' code page cannot hold (a title in Greek, say) was saved with '?' in its place: the user
// is told once for the whole save, while the text in memory is still whole.
void ShowCharactersReplaced() {
    vh::MessageBeep();
    vh::ShowMessageBox(MessageOwner(), vh::LoadResString(kCharactersReplacedMessage),
                       vh::LoadResString(ActiveProgramTextIds().programName), MB_OK | MB_ICONEXCLAMATION);
}

void ShowPageAndScaleGeneratedError() {
    ShowResourceMessage(MessageOwner(), kPageAndScaleGeneratedMessage);
}

// What the drawing file's reader has to say once the data file has been read: that page and scale will
// be generated is no news for a data file that cannot be read, which gets the one message of its own.
using PendingMessage = void (*)();

// Another product's mesh takes only the page and scale of its drawing file; false when page and scale are
// to be generated.
bool ImportDrawing(PendingMessage& pending) {
    // Read as the own drawing file is: never through another user's link, never a FIFO.
    const int fd = vh::OpenRegularFileForReading(DrawingFileName(), vh::ReadRules{true, -1});
    if (fd < 0) {
        pending = ShowPageAndScaleGenerated;
        return false;
    }
    std::string line;
    int read;
    {
        FileReader reader(fd);
        read = ImportPageAndScale(reader, line);
        ReleaseFileReader(reader);
    }
    vh::CloseFile(fd);
    if (!read) {
        pending = ShowPageAndScaleGeneratedError;
        // Nothing the drawing file set half-way stays.
        const std::string path = g_dataFilePath;
        NewProblem(1, 1);
        SetDataFilePath(path);
        return false;
    }
    UpdatePageMapping();
    return true;
}

// Reads the drawing file; false when page and scale are to be generated.
bool ReadDrawing(PendingMessage& pending) {
    const DrawingFileLoader ownLoader = ActiveDefineTraits().OwnDrawingFileLoader();
    const int read = ownLoader ? ownLoader(g_dataFilePath) : LoadDrawingFile(g_dataFilePath);
    if (read == 1) {
        // The mapping follows the settings read; the scroll position read stays.
        UpdatePageMappingKeepingScroll();
        return true;
    }
    // Otherwise the reader has named the line and left the drawing as the reset made it.
    pending = read < 0 ? ShowPageAndScaleGenerated : ShowPageAndScaleGeneratedError;
    return false;
}

}  // namespace

int SaveProblemFiles() {
    const DrawingFileWriter ownWriter = ActiveDefineTraits().OwnDrawingFileWriter();
    PendingDrawingFile drawing =
        ownWriter ? PendingDrawingFile(g_dataFilePath, DrawingFileName(g_dataFilePath), ownWriter)
                  : PendingDrawingFile(g_dataFilePath);
    if (!drawing.Write()) return 0;
    vh::ReplacingFile data(g_dataFilePath);
    if (!data.Open()) {
        ReportCannotOpen(g_dataFilePath);
        return 0;
    }
    std::size_t replaced = drawing.ReplacedCharacters();
    {
        FileWriter writer(data.fd(), g_dataFilePath);
        // Both report their own failure.
        if (!ActiveDefineTraits().WriteDataFile(writer) || ReleaseFileWriter(writer) != 1) return 0;
        replaced += writer.ReplacedCharacters();
    }
    if (!drawing.Commit()) return 0;
    if (!data.Commit()) {
        ShowResourceMessageWithText(MessageOwner(), kCannotWriteMessage, "\n" + g_dataFilePath);
        return 0;
    }
    g_modified = 0;
    if (replaced != 0) ShowCharactersReplaced();
    return 1;
}

void SetImportFileReader(ImportFileReader reader) {
    ProductImportReader() = reader;
}

void SetProblemPageFitter(ProblemPageFitter fitter) {
    ProductPageFitter() = std::move(fitter);
}

namespace {

// The data file's reader of the open type.
int ReadProblemData(FileReader& reader, std::string& line, int type) {
    if (type == kOpenOwnDataFile) return ActiveDefineTraits().ReadDataFile(reader, line);
    return ProductImportReader() ? ProductImportReader()(reader, line, type) : 0;
}

}  // namespace

int OpenProblemFile(int type) {
    if (type < kOpenOwnDataFile || type > kImportThermalMesh) return 0;
    PendingMessage pending = nullptr;
    const bool drawingRead = type == kOpenOwnDataFile   ? ReadDrawing(pending)
                             : type == kImportOlderFile ? false
                                                        : ImportDrawing(pending);
    // A FIFO or a device named like a data file would keep the program waiting for ever.
    const int fd = vh::OpenRegularFileForReading(g_dataFilePath, vh::ReadRules{});
    if (fd < 0) {
        ReportCannotOpen(g_dataFilePath);
        NewProblem(1, 1);
        return 0;
    }
    std::string line;
    int read;
    {
        FileReader reader(fd);
        read = ReadProblemData(reader, line, type);
        ReleaseFileReader(reader);
    }
    vh::CloseFile(fd);
    if (!read) {
        // The line read last, and the file: an empty file has no line to show.
        ShowResourceMessageWithText(MessageOwner(), kCannotReadFileMessage, line + "\n" + DataFileName());
        NewProblem(1, 1);
        return 0;
    }
    if (pending) pending();
    if (!drawingRead) GenerateDrawingSettings();
    BuildDrawingAxes();
    return 1;
}

namespace {

void UseBuiltInDrawingFonts() {
    g_textFont = BuiltInTextFont();
    g_fontSizes[kNodeNumberFontSize] = 6;
    g_fontSizes[kElementNumberFontSize] = 6;
    g_fontSizes[kAxisFontSize] = 10;
    g_currentText.font = g_textFont;
}

}  // namespace

int GenerateDrawingSettings() {
    UseBuiltInDrawingFonts();
    return ProductPageFitter() ? ProductPageFitter()() : 0;
}

}  // namespace vh::definecore
