/*
 * Runs an open from the data-file path to the finished axes, calling the product's hooks at fixed
 * points. Drawing files are read first, then the product's files, and only then are the page, its
 * mapping, the results and the axes made. Each stage that fails ends the open at once with its own
 * result code.
 */
#include "contourcore/opensequence/open_sequence.h"

#include <string>

#include "contourcore/drawingfile/result_drawing_file.h"
#include "contourcore/drawingfile/result_drawing_open.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/product/result_product.h"
#include "contourcore/reset/result_reset.h"
#include "framework/axes/drawing_axes.h"
#include "framework/core/data_file_path.h"
#include "framework/core/messages.h"
#include "framework/drawingfile/drawing_file_name.h"
#include "framework/page/page_state.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

constexpr int kCannotOpenFileMessage = 1036;  // "Cannot open file."
constexpr int kCannotReadFileMessage = 1866;  // "Cannot read file.  Line:\n", followed by the line

void TellReadFailure(ResultOpenHooks& hooks, ProductFilesRead read, const std::string& dataPath,
                     const std::string& line) {
    // Read has no message of its own, as the sequence comes here only for a failed read.
    switch (read) {
        case ProductFilesRead::DataFileCannotOpen:
            ShowResourceMessageWithText(MessageOwner(), kCannotOpenFileMessage, "\n" + dataPath);
            break;
        case ProductFilesRead::DataFileUnreadable:
            hooks.ShowDataFileUnreadable(dataPath, line);
            break;
        case ProductFilesRead::OtherFileFailed:
            hooks.ShowOtherFileFailure();
            break;
        case ProductFilesRead::Read:
            break;
    }
}

// A failed read leaves an empty problem; -1 when even that cannot be had.
int FailRead(ResultOpenHooks& hooks, ProductFilesRead read, const std::string& dataPath,
             const std::string& line) {
    const bool emptyFirst = hooks.EmptiesBeforeTellingReadFailure();
    // The reset runs exactly once, on one side of the message or the other. The 1 only fills the
    // variable until the later reset sets it.
    int emptied = emptyFirst ? ResetResultProblem(1, 1) : 1;
    TellReadFailure(hooks, read, dataPath, line);
    if (!emptyFirst) emptied = ResetResultProblem(1, 1);
    return emptied ? 0 : -1;
}

}  // namespace

void ResultOpenHooks::ShowDataFileUnreadable(const std::string& dataPath, const std::string& line) {
    // The line goes first because the message text ends by announcing it; the path follows on a
    // line of its own.
    ShowResourceMessageWithText(MessageOwner(), kCannotReadFileMessage, line + "\n" + dataPath);
}

int RunOpenSequence(ResultProblem& problem, ResultOpenHooks& hooks, bool readOwnDrawingFile) {
    // A copy, so that the path used for reading and for messages stays the same through the resets
    // that follow.
    const std::string dataPath = g_dataFilePath;
    const std::string definePath = ExistingDrawingPath(DrawingFileName(dataPath));
    // An empty path means that the program's own drawing is not read, either because the user left
    // it out or because none exists.
    const std::string ownPath =
        readOwnDrawingFile ? ExistingDrawingPath(ResultDrawingFileName(
                                 dataPath, ActiveResultProductTraits().ContourDrawingExtension(problem)))
                           : std::string();
    // The callback reports a failed reset as false, while the hook itself reports it as -1.
    const int defineRead = ReadResultDrawingFiles(
        ownPath, definePath, [&problem, &hooks] { return hooks.ResetKeepingDataFile(problem) >= 0; });
    if (defineRead < 0) return -1;

    std::string line;
    const ProductFilesRead read = hooks.ReadProductFiles(problem, dataPath, line);
    if (read != ProductFilesRead::Read) return FailRead(hooks, read, dataPath, line);
    // Only now that the problem stands: told before a data file that then fails, the page and scale it
    // promises would never be made.
    if (definePath.empty()) ShowDefineDrawingMissing();
    // Decided by what the read returned, not by whether a path was found. The fit needs the nodes,
    // so it comes after the product's files.
    if (!defineRead) hooks.FitPage(problem);
    UpdatePageMappingKeepingScroll();
    const int shown = hooks.ShowResults(problem);
    // Both 0 and -1 pass through unchanged, and no axes are built for them.
    if (shown != 1) return shown;
    BuildDrawingAxes();
    // The hook has the last word: a 0 from it makes the whole open return 0 although the axes are
    // already built.
    return hooks.TellAfterDrawing(problem);
}

}  // namespace vh::contourcore
