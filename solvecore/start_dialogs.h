#pragma once
// The two dialogs of a transient solver's start: Start Time (the step a run starts from, with whether
// each step's results are saved) and Open Initial Conditions (the files a run starts from, each kind of
// file chosen, checked against the data file, the time table and the start step, cleared). The solver
// gives its time table, its start step and its working copies of the files through a source; the
// dialogs are modal and run on the interface thread.
#include <string>
#include <vector>

#include "platform/ui/dialog.h"
#include "solvecore/initial_condition_files.h"

namespace vh::solvecore {

// What both dialogs read of the loaded problem.
class StartSource {
  public:
    virtual ~StartSource() = default;
    // Reads the analysis and the time table when no time steps are known yet; false after the reader's
    // message (the dialog does not open).
    virtual bool EnsureTimeTable() = 0;
    virtual std::string DataFilePath() const = 0;
    // The time table: increments and elapsed times, step 1 first.
    virtual std::vector<float> Increments() const = 0;
    virtual std::vector<float> ElapsedTimes() const = 0;
    virtual int StartStep() const = 0;
};

// Start Time (dialog 104): one line per step "%2d %20.4E %20.4E      %s" (step, increment, elapsed time,
// "Yes" or "No" for the saved file of the letter), the start step selected; OK with another step sets it.
class StartTimeSource : public StartSource {
  public:
    struct Ids {
        int dialog = 104;
        int stepList = 202;
        int strYes = 4028, strNo = 4029;
        int msgDefaultFilesMissing = 4026;  // the default initial-condition files of the step are missing
        char savedLetter = 'h';             // the result file whose existence the list shows
    };
    virtual const Ids& StartTimeIds() const {
        static const Ids ids;
        return ids;
    }
    // Sets the start step and finds its default initial files: 1 when found or none are needed.
    virtual int SetStartStep(int step) = 0;
    // Whether the partner program of a coupled run, told the new start step, found its own initial files
    // for it: found when there is no partner.
    virtual bool PartnerFoundStartFiles(int /*step*/) { return true; }
    // The default initial files of the new start step are missing on this side (found false), the
    // partner's (partnerFound false) or both: the message that says so.
    virtual void ShowStartFilesMissing(vh::Dialog& dialog, bool found, bool partnerFound);
    // The start step or the initial files changed: the panel shows them anew.
    virtual void StartChanged() {}
};

// Open Initial Conditions (dialog 108): a Type box of the kinds of file a run may start from; Open asks
// for a file of the selected kind until one is accepted or the ask is cancelled; Clear and Clear All
// forget files; OK keeps the working copies, Cancel drops them.
class InitialConditionsSource : public StartSource {
  public:
    struct Ids {
        int dialog = 108;
        int typeBox = 1103, openButton = 658, clearButton = 620, clearAllButton = 621;
        int strOpenTitle = 1078;  // the title of the open dialog
        int openHelpKey = 21102;
        InitialFileRefusals refusals;
    };
    // One kind of file of the Type box.
    struct Kind {
        int nameId = 0;       // its line in the Type box
        char letter = 'h';    // the result letter of its files
        int filterId = 0;     // the open dialog's filter
        int checkTextId = 0;  // a check box of the open dialog (0: none) and its state
        int checkState = 0;
        bool stepChecked = true;  // checked against the start step
    };
    virtual const Ids& InitialConditionsIds() const {
        static const Ids ids;
        return ids;
    }
    virtual std::vector<Kind> Kinds() const = 0;
    // The Type box's selection when the dialog opens, and the one it had on OK.
    virtual int TypeSelection() const = 0;
    virtual void KeepTypeSelection(int selection) = 0;
    // The working copies: taken from the run's files when the dialog opens, shown in its texts.
    virtual void CopyRunFiles() = 0;
    virtual void ShowFileNames(vh::Dialog& dialog) = 0;
    // A file of the kind was accepted (with the open dialog's check state); the kind's copy is cleared;
    // every copy is cleared.
    virtual void FileChosen(int kind, const std::string& path, int checkState) = 0;
    virtual void ClearKind(int kind) = 0;
    virtual void ClearAll() = 0;
    // OK: the copies become the run's files.
    virtual void Accept() = 0;
};

// Runs the dialog over `owner`; its result.
int RunStartTimeDialog(vh::Window* owner, StartTimeSource& source);
int RunInitialConditionsDialog(vh::Window* owner, InitialConditionsSource& source);

}  // namespace vh::solvecore
