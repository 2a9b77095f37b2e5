#include "slope/define/problem_file_open.h"

#include <cstdint>

#include "framework/axes/drawing_axes.h"
#include "framework/core/messages.h"
#include "framework/core/text_file.h"
#include "framework/drawingfile/drawing_file_name.h"
#include "framework/drawingfile/page_scale_import.h"
#include "framework/page/page_state.h"
#include "platform/base/file_save.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "slope/define/drawing_settings.h"
#include "slope/define/problem_reset.h"
#include "slope/files/data_file_reader.h"
#include "slope/files/drawing_file.h"
#include "slope/files/slope_problem.h"

namespace vh::slope {

namespace {

using vh::framework::FileReader;
using vh::framework::MessageOwner;

constexpr int kCannotOpenFileMessage = 1036;
constexpr int kCannotReadFileMessage = 1866;
constexpr int kPageAndScaleGeneratedMessage = 1629;
constexpr int kOpenCaptionString = 1104;

// No drawing file to read: nothing is wrong, the user is only told what happens instead.
void ShowPageAndScaleGenerated() {
    vh::MessageBeep();
    vh::ShowMessageBox(MessageOwner(), vh::LoadResString(kPageAndScaleGeneratedMessage),
                       vh::LoadResString(kOpenCaptionString), MB_OK | MB_ICONASTERISK);
}

// A drawing file that could not be read: nothing it set half-way stays. False when the reset failed.
bool ResetAfterBadDrawing(SlopeProblem& problem) {
    vh::framework::ShowResourceMessage(MessageOwner(), kPageAndScaleGeneratedMessage);
    const std::string path = problem.dataFilePath;
    if (!ResetSlopeProblem(problem, 1)) return false;
    problem.dataFilePath = path;
    return true;
}

// The slope drawing file beside the data file. `generate` when page and scale are to be generated; false
// when the open cannot go on.
bool ReadOwnDrawing(SlopeProblem& problem, bool& generate) {
    const int read = LoadSlopeDrawingFile(problem.dataFilePath);
    if (read == 1) {
        // The mapping follows the settings read; the scroll position read stays.
        const std::int32_t scroll[2] = {vh::framework::g_scrollPosition[0],
                                        vh::framework::g_scrollPosition[1]};
        vh::framework::UpdatePageMapping();
        vh::framework::g_scrollPosition[0] = scroll[0];
        vh::framework::g_scrollPosition[1] = scroll[1];
        return true;
    }
    generate = true;
    if (read < 0) {
        ShowPageAndScaleGenerated();
        return true;
    }
    // The reader has named the line and kept the drawing as it was.
    return ResetAfterBadDrawing(problem);
}

// The page and scale of the other product's drawing file beside its data file.
bool ImportDrawing(SlopeProblem& problem, bool& generate) {
    const std::string path = vh::framework::DrawingFileName(problem.dataFilePath);
    // Read as the own drawing file is: never through another user's link, never a FIFO.
    const int fd = path.empty() ? -1 : vh::OpenRegularFileForReading(path, vh::ReadRules{true, -1});
    if (fd < 0) {
        generate = true;
        ShowPageAndScaleGenerated();
        return true;
    }
    std::string line;
    int read;
    {
        FileReader reader(fd);
        read = vh::framework::ImportPageAndScale(reader, line);
        vh::framework::ReleaseFileReader(reader);
    }
    vh::CloseFile(fd);
    if (read) {
        vh::framework::UpdatePageMapping();
        return true;
    }
    generate = true;
    return ResetAfterBadDrawing(problem);
}

int ReadByType(FileReader& reader, SlopeProblem& problem, std::string& line, int type,
               const SlopeImportReaders& imports) {
    switch (type) {
        case kOpenSlopeDataFile:
            return ReadSlopeDataFile(reader, problem, line);
        case kImportSeepageMesh:
        case kImportStressMesh:
            return imports.mesh(reader, problem, line);
        default:
            return imports.settingsFile(reader, problem, line);
    }
}

}  // namespace

int OpenSlopeProblemFile(SlopeProblem& problem, int type, const SlopeImportReaders& imports) {
    const bool mesh = type == kImportSeepageMesh || type == kImportStressMesh;
    if (type < kOpenSlopeDataFile || type > kImportSettingsFile) return 0;
    if ((mesh && !imports.mesh) || (type == kImportSettingsFile && !imports.settingsFile)) return 0;

    bool generate = type == kImportSettingsFile;
    if (type == kOpenSlopeDataFile && !ReadOwnDrawing(problem, generate)) return 0;
    if (mesh && !ImportDrawing(problem, generate)) return 0;

    const int fd = vh::OpenRegularFileForReading(problem.dataFilePath, vh::ReadRules{true, -1});
    if (fd < 0) {
        // Named, so the user knows which of the problem's files it was.
        vh::framework::ShowResourceMessageWithText(MessageOwner(), kCannotOpenFileMessage,
                                                   "\n" + problem.dataFilePath);
        ResetSlopeProblem(problem, 1);
        return 0;
    }
    std::string line;
    int read;
    {
        FileReader reader(fd);
        read = ReadByType(reader, problem, line, type, imports);
        vh::framework::ReleaseFileReader(reader);
    }
    vh::CloseFile(fd);
    if (!read) {
        vh::framework::ShowResourceMessageWithText(MessageOwner(), kCannotReadFileMessage, line);
        // Nothing of a file read half-way is kept, nor saved over it later.
        ResetSlopeProblem(problem, 1);
        return 0;
    }
    // Set only now, with the mesh read: a reset after an unreadable drawing file in between would part
    // the mesh from its flag.
    if (mesh) {
        problem.meshPresent = !problem.meshNodes.Slots().empty();
        problem.settings.poreOption = type == kImportSeepageMesh ? PorePressureOption::SeepageHeads
                                                                 : PorePressureOption::StressPressures;
    }
    if (type == kOpenSlopeDataFile) vh::framework::BuildDrawingAxes();
    if (generate) GenerateSlopeDrawingSettings(problem);
    return 1;
}

}  // namespace vh::slope
