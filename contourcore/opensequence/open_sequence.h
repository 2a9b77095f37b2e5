#pragma once
// The one open sequence of every CONTOUR program: a data-file path turned into a shown problem in a fixed
// order with fixed fallbacks. The drawing first (the program's own drawing file, the DEFINE drawing file
// beside it for page and scale), then the product's files, the page fitted when no DEFINE drawing gave it,
// the page mapping, what the product shows of its results and the axes. What differs per product comes in
// through its open hooks: a product with node fields has them from its field layer, another from its shell.
#include <string>

namespace vh::contourcore {

struct ResultProblem;

// How the product's files of an open came through.
enum class ProductFilesRead {
    Read,
    DataFileCannotOpen,
    DataFileUnreadable,  // with the line read last
    OtherFileFailed,     // a file the product reads with the data file; the product tells
};

class ResultOpenHooks {
  public:
    virtual ~ResultOpenHooks() = default;

    // Whether a problem whose files failed to read is emptied before the user is told, so that nothing
    // half-read stands behind the message, or after.
    virtual bool EmptiesBeforeTellingReadFailure() const = 0;

    // The reset after a drawing file that failed to read: the problem emptied, still named by its data file
    // and keeping what the product chose for the open. 1, or -1 when the reset failed.
    virtual int ResetKeepingDataFile(ResultProblem& problem) = 0;

    // Reads the data file of `dataPath` and the files the product reads with it; no message. On a data
    // file that cannot be read, `line` holds the line read last.
    virtual ProductFilesRead ReadProductFiles(ResultProblem& problem, const std::string& dataPath,
                                              std::string& line) = 0;

    // The message of a data file that opened but could not be read: the shared "Cannot read file.  Line:"
    // with the line and the path, unless the product names the file its own way.
    virtual void ShowDataFileUnreadable(const std::string& dataPath, const std::string& line);

    // The message of another file of the product that failed (OtherFileFailed).
    virtual void ShowOtherFileFailure() {}

    // The built-in fonts and a page fitted to the problem, for a problem no DEFINE drawing file described.
    virtual void FitPage(const ResultProblem& problem) = 0;

    // Once the page mapping follows the drawing: what the product shows of its results. 1; 0 after the
    // message of a failure; -1 when a reset failed.
    virtual int ShowResults(ResultProblem& problem) = 0;

    // Once the problem is drawn: what the product has yet to tell of it (results it could only partly
    // read). 1 when the problem is shown as it should be, 0 when the product refuses it after its message.
    virtual int TellAfterDrawing(ResultProblem&) { return 1; }
};

// Opens the problem of the data-file path (g_dataFilePath) into `problem`, the program's problem (the one
// ResetResultProblem resets). readOwnDrawingFile is the Open dialog's check box. 1 when the problem is
// shown; 0 after the message of a failure (the problem emptied when its files could not be read, else as
// far as the product got); -1 when a reset failed.
int RunOpenSequence(ResultProblem& problem, ResultOpenHooks& hooks, bool readOwnDrawingFile);

}  // namespace vh::contourcore
