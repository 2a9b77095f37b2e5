/*
 * Runs the Start Time and Open Initial Conditions dialogs, leaving what is loaded and stored to a
 * source object the caller supplies. Each run function parks its source in a file-level pointer
 * and opens the dialog modally; the dialog procedure picks the source up from that pointer at each
 * message. WM_INITDIALOG fills the controls from the source, and the WM_COMMAND branches pass the
 * user's choices back to it. The initial conditions dialog edits the source's working copies,
 * which reach the run through Accept on OK.
 */
#include "solvecore/start_dialogs.h"

#include "framework/core/file_helpers.h"
#include "framework/core/shared_routines.h"
#include "platform/base/format.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/control.h"
#include "solvecore/solver_shell.h"
#include "solvecore/solver_traits.h"

namespace vh::solvecore {

namespace {

// The source of the modal dialog now open (each dialog is shown on the interface thread only).
StartTimeSource* g_startTime = nullptr;
InitialConditionsSource* g_initialConditions = nullptr;

// Sets a source for the time a modal dialog lasts, and restores the one before.
template <class Source>
class SourceForDialog {
  public:
    // before_ is initialised from the slot before the body overwrites it, so nested dialogs unwind
    // in order: opening B over A leaves A's source in the slot again once B closes.
    SourceForDialog(Source*& slot, Source& source) : slot_(slot), before_(slot) { slot_ = &source; }
    ~SourceForDialog() { slot_ = before_; }
    SourceForDialog(const SourceForDialog&) = delete;
    SourceForDialog& operator=(const SourceForDialog&) = delete;

  private:
    Source*& slot_;
    Source* before_;
};

}  // namespace

// Both flags are ignored here: the same message is shown whichever side lacks its files, and a
// source that must tell them apart overrides this.
void StartTimeSource::ShowStartFilesMissing(vh::Dialog& dialog, bool, bool) {
    vh::framework::ShowComposedMessage(&dialog, StartTimeIds().msgDefaultFilesMissing, 0, 0, 0, 0,
                                       MB_ICONEXCLAMATION);
}

namespace {

vh::LRESULT StartTimeDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    StartTimeSource* source = g_startTime;
    if (!source) return 0;
    const StartTimeSource::Ids& ids = source->StartTimeIds();
    if (message == WM_INITDIALOG) {
        if (!source->EnsureTimeTable()) return 1;
        vh::Control* list = vh::GetDlgItem(&dialog, ids.stepList);
        const std::vector<float> increments = source->Increments(), elapsed = source->ElapsedTimes();
        // Stops at the shorter of the two tables, so a mismatch drops lines instead of reading
        // past an end.
        for (std::size_t i = 0; i < increments.size() && i < elapsed.size(); ++i) {
            const int step = static_cast<int>(i) + 1;
            std::string path;
            // The extension is the letter and the step padded to two digits: letter h gives .h03
            // for step 3 and .h120 for step 120.
            const bool saved = CheckResultFileExists(source->DataFilePath(),
                                                     vh::Format(".%c%02d", ids.savedLetter, step), path);
            list->AddString(vh::Format("%2d %20.4E %20.4E      %s", step, static_cast<double>(increments[i]),
                                       static_cast<double>(elapsed[i]),
                                       vh::LoadResString(saved ? ids.strYes : ids.strNo).c_str()));
        }
        list->SetCurSel(source->StartStep() - 1);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    if (vh::LOWORD(wParam) == IDOK) {
        // List lines count from 0 and steps from 1; a CurSel of -1 becomes 0, which the next test
        // turns away.
        const int chosen = vh::GetDlgItem(&dialog, ids.stepList)->CurSel() + 1;
        if (chosen >= 1 && chosen != source->StartStep()) {
            // Both calls are made before either result is tested, so the partner is told of the
            // new step even when this side's files are missing, and the message can cover both.
            const bool found = source->SetStartStep(chosen) != 0;
            const bool partnerFound = source->PartnerFoundStartFiles(chosen);
            if (!found || !partnerFound) source->ShowStartFilesMissing(dialog, found, partnerFound);
            source->StartChanged();
        }
        vh::EndDialog(&dialog, 1);
        return 1;
    }
    if (vh::LOWORD(wParam) == IDCANCEL) {
        vh::EndDialog(&dialog, 0);
        return 1;
    }
    return 0;
}

// The kind of file the Type box selects (the first when none is).
int SelectedKind(vh::Dialog& dialog, const InitialConditionsSource& source) {
    const int selection = vh::GetDlgItem(&dialog, source.InitialConditionsIds().typeBox)->CurSel();
    const int kinds = static_cast<int>(source.Kinds().size());
    // The Open branch indexes Kinds() with this, so a selection outside the list becomes 0; the
    // source must therefore offer at least one kind.
    return selection >= 0 && selection < kinds ? selection : 0;
}

// The open dialog stays until a file it accepts is chosen or it is cancelled. Empty when cancelled.
std::string AskInitialFile(vh::Dialog& dialog, InitialConditionsSource& source,
                           const InitialConditionsSource::Kind& kind, int& checkState) {
    const InitialConditionsSource::Ids& ids = source.InitialConditionsIds();
    vh::FileDialogRequest request;
    request.owner = &dialog;
    request.title = vh::LoadResString(ids.strOpenTitle);
    std::vector<std::string> parts;
    if (vh::framework::LoadFileFilter(&dialog, kind.filterId, parts))
        for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
            request.filters.push_back({parts[i], parts[i + 1]});
    request.fileMustExist = true;
    request.helpId = Traits().DialogHelpContext(ids.openHelpKey);
    if (kind.checkTextId != 0) {
        request.extraCheckText = vh::LoadResString(kind.checkTextId);
        request.extraCheck = kind.checkState;
    }
    // The same request is reused after a refusal, so the state of its check box carries into the
    // next try.
    for (;;) {
        if (!vh::RunFileDialog(request)) return {};
        // A start step of -1 is passed for a kind that is not checked against it.
        const int parsed =
            ParseInitialConditionsFileName(request.fileName, source.DataFilePath(), kind.letter,
                                           kind.stepChecked ? source.StartStep() : -1, source.ElapsedTimes());
        const int refusal = InitialFileRefusalMessage(parsed, ids.refusals);
        if (refusal == 0) {
            // Written on acceptance alone; a cancelled ask leaves the caller's value as it was.
            checkState = request.extraCheck;
            return request.fileName;
        }
        ShowSolverMessage(refusal);
    }
}

vh::LRESULT InitialConditionsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    InitialConditionsSource* source = g_initialConditions;
    if (!source) return 0;
    const InitialConditionsSource::Ids& ids = source->InitialConditionsIds();
    if (message == WM_INITDIALOG) {
        if (!source->EnsureTimeTable()) {
            vh::EndDialog(&dialog, 0);
            return 1;
        }
        source->CopyRunFiles();
        source->ShowFileNames(dialog);
        vh::Control* type = vh::GetDlgItem(&dialog, ids.typeBox);
        for (const InitialConditionsSource::Kind& kind : source->Kinds())
            type->AddString(vh::LoadResString(kind.nameId));
        if (!type->SetCurSel(source->TypeSelection())) type->SetCurSel(0);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    const int id = static_cast<int>(vh::LOWORD(wParam));
    if (id == ids.openButton) {
        const int kind = SelectedKind(dialog, *source);
        int checkState = 0;
        const std::string chosen = AskInitialFile(dialog, *source, source->Kinds()[kind], checkState);
        if (chosen.empty()) return 1;
        source->FileChosen(kind, chosen, checkState);
        source->ShowFileNames(dialog);
        return 1;
    }
    if (id == ids.clearButton || id == ids.clearAllButton) {
        if (id == ids.clearButton)
            source->ClearKind(SelectedKind(dialog, *source));
        else
            source->ClearAll();
        source->ShowFileNames(dialog);
        return 1;
    }
    if (id == IDOK) {
        source->KeepTypeSelection(vh::GetDlgItem(&dialog, ids.typeBox)->CurSel());
        source->Accept();
        // OK and Cancel both end with 0, so the result does not tell the caller which it was; the
        // effect of OK lies in Accept.
        vh::EndDialog(&dialog, 0);
        return 1;
    }
    if (id == IDCANCEL) {
        vh::EndDialog(&dialog, 0);
        return 1;
    }
    return 0;
}

}  // namespace

// The guard is a local, so the pointer stays set until the modal call has returned and is restored
// afterwards. The procedure ends the dialog with 1 on OK, even if the step is unchanged, and with
// 0 on Cancel.
int RunStartTimeDialog(vh::Window* owner, StartTimeSource& source) {
    SourceForDialog<StartTimeSource> open(g_startTime, source);
    return vh::DialogBoxParam(source.StartTimeIds().dialog, owner, StartTimeDlgProc);
}

int RunInitialConditionsDialog(vh::Window* owner, InitialConditionsSource& source) {
    SourceForDialog<InitialConditionsSource> open(g_initialConditions, source);
    return vh::DialogBoxParam(source.InitialConditionsIds().dialog, owner, InitialConditionsDlgProc);
}

}  // namespace vh::solvecore
