// The Verify Data dialog played headless: the log as the run writes it, and the dialog closed while the
// run still goes on, which stops the run and ends the dialog after it; and the slip-definition questions.
#include "definecore/problem/problem_state.h"
#include "keyed_dialog_session.h"
#include "platform/base/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "slope/define/drawmodes/slip_confirmations.h"
#include "slope/define/verify/slope_verify_dialog.h"

namespace {

// Presses Esc the first time the running dialog serves its waiting messages (the run has then begun).
class EscDuringRunBackend : public FocusRecordingBackend {
  public:
    using FocusRecordingBackend::FocusRecordingBackend;
    void ProcessEvents() override {
        vh::Window* focus = vh::GetFocus();
        if (focus && focus->Id() == vh::slope::IDC_SLOPE_VERIFY_STOP) {
            auto* dialog = dynamic_cast<vh::Dialog*>(focus->Parent());
            if (!pressed) vh::PostMessage(dialog, WM_COMMAND, IDCANCEL);
            pressed = true;
            FocusRecordingBackend::ProcessEvents();
            list.clear();
            if (const vh::Control* log = dialog ? dialog->Item(vh::slope::IDC_SLOPE_VERIFY_LOG) : nullptr)
                for (int i = 0; i < log->Count(); ++i) list.push_back(log->RowText(i));
            return;
        }
        FocusRecordingBackend::ProcessEvents();
    }
    bool pressed = false;
    std::vector<std::string> list;  // the log as last served
};

using VerifyDialog = KeyedDialogSession;

TEST_F(VerifyDialog, VerifyLogsTheRunAndDoneEndsTheDialog) {
    UseScript("click Verify\nclick Done\n");
    vh::definecore::g_modified = 0;
    EXPECT_EQ(vh::slope::RunSlopeVerifyDialog(nullptr, problem), IDOK);
    EXPECT_FALSE(StepFailed()) << log_.str();
    // The new problem needed no repair.
    EXPECT_FALSE(problem.modified);
    EXPECT_EQ(vh::definecore::g_modified, 0);
}

TEST_F(VerifyDialog, ClosingWhileTheRunGoesOnStopsItFirst) {
    std::istringstream in("click Verify\n");
    std::vector<std::string> errors;
    auto backend = std::make_unique<EscDuringRunBackend>(vh::ParseHeadlessScript(in, errors), log_);
    EscDuringRunBackend* esc = backend.get();
    vh::InstallBackend(std::move(backend));
    EXPECT_EQ(vh::slope::RunSlopeVerifyDialog(nullptr, problem), IDCANCEL);
    EXPECT_TRUE(esc->pressed);
    EXPECT_EQ(esc->list, (std::vector<std::string>{"Verifying Data:", "Stopped."}));
    // The run has stopped at its next step: its radius and grid were never looked at.
    EXPECT_EQ(problem.grid.corners.upperLeft, 0);
}

}  // namespace

namespace {

// The slip-definition drawing asks before it makes a grid or block of one point or a radius of many
// divisions; OK goes on, Cancel does not.
TEST(SlipConfirmations, AskWithTheirCaptionsAndTexts) {
    vh::SetActiveStringTable(&g_bravik1StringTable);
    std::vector<std::string> shown;
    int answer = IDOK;
    const vh::MessageBoxHandler previous = vh::SetMessageBoxHandler(
        [&](vh::Window*, const std::string& text, const std::string& caption, unsigned) {
            shown.push_back(caption + ": " + text);
            return answer;
        });
    EXPECT_TRUE(vh::slope::ConfirmSinglePointGridOrBlock(102));
    answer = IDCANCEL;
    EXPECT_FALSE(vh::slope::ConfirmSinglePointGridOrBlock(112));
    EXPECT_FALSE(vh::slope::ConfirmRadiusDivisions(4));
    vh::SetMessageBoxHandler(previous);
    vh::SetActiveStringTable(nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "Grid Definition: Slip surface grid will be created as a single point.",
                         "Block Definition: The block will be created as a single point.",
                         "Radius Definition: Radius region will contain 4 divisions (5 radius lines).",
                     }));
}

}  // namespace
