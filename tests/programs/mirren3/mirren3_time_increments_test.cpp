// Choosing the steps to view in Mirren CONTOUR: Time Increments offers the concentration files and the
// particle files of a problem on its two buttons, takes one particle step at a time, reads the value the
// time contours of several concentration steps are drawn at, and takes a lone step at once only when the
// other kind has none.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "contourcore/problem/result_problem.h"
#include "contourcore/timeincrements/time_increments_dialog.h"
#include "framework/app/app_windows.h"
#include "framework/core/data_file_path.h"
#include "platform/ui/dialog_help.h"
#include "tests/programs/mirren3/mirren3_session.h"

using namespace vh::contourcore;
using vh::transport::TransportDisplayKind;

namespace fs = std::filesystem;

namespace {

// What the dialog shows whenever F1 is pressed in it.
struct Shown {
    std::vector<std::string> available;
    std::vector<std::string> chosen;
    // Stays -1 when neither kind button is checked; otherwise the button's offset from
    // IDC_FIRST_KIND, 0 for concentration and 1 for particle.
    int checkedKind = -1;
    bool particleEnabled = false;
    bool addEnabled = false;
    bool addAllEnabled = false;
    bool valueEnabled = false;
    std::string value;
};

// The rows in list order, each with its tab as the list holds it, so that they compare directly
// with kSteps. The id must name a list of the dialog, since the control is used unchecked.
std::vector<std::string> Rows(vh::Dialog* dialog, int id) {
    std::vector<std::string> rows;
    const vh::Control* list = vh::GetDlgItem(dialog, id);
    for (int i = 0; i < list->Count(); ++i) rows.push_back(list->RowText(i));
    return rows;
}

bool Enabled(vh::Dialog* dialog, int id) {
    return vh::IsWindowEnabled(vh::GetDlgItem(dialog, id));
}

class Mirren3TimeIncrements : public Mirren3Session {
  protected:
    // The plume's concentration files (initial state, steps 1-3) and, unless `particles` is false, the
    // particle files of the same mesh beside them.
    void WriteProblem(bool particles) {
        const std::string from = VH_FIXTURES "/transport/contour/";
        // fs::copy_file throws when the target exists, so a test that writes the problem twice in
        // one folder must first remove the earlier files.
        for (const char* name : {"plume.mrn", "plume.cin", "plume.c01", "plume.c02", "plume.c03"})
            fs::copy_file(from + name, folder_ + "/" + name);
        if (!particles) return;
        // The fixture's tracks files take the plume's base name here, which puts both kinds beside
        // the same plume.mrn.
        for (const char* suffix : {"pin", "p01", "p02", "p03"})
            fs::copy_file(from + "tracks." + suffix, folder_ + "/plume." + suffix);
    }

    // The request RunDialog passes is empty, so the problem's path has to be set here before the
    // dialog runs. A state wanted in Display() may be set before this call.
    void StartOn(const std::string& script) {
        Start(script);
        vh::framework::SetDataFilePath(folder_ + "/plume.mrn");
        // Each "help" line of a script ends up here and adds one snapshot, so seen_[n] is the
        // dialog as it stood at the script's help line n, counted from 0.
        vh::SetDialogHelpHandler([this](int) {
            vh::Dialog* dialog = vh::TopmostDialog();
            Shown s;
            s.available = Rows(dialog, IDC_AVAILABLE_LIST);
            s.chosen = Rows(dialog, IDC_CHOSEN_LIST);
            // The two kind buttons must keep consecutive ids, concentration first; the particle
            // button is reached by the same offset below.
            for (int k = 0; k < 2; ++k)
                if (vh::IsDlgButtonChecked(dialog, IDC_FIRST_KIND + k)) s.checkedKind = k;
            s.particleEnabled = Enabled(dialog, IDC_FIRST_KIND + 1);
            s.addEnabled = Enabled(dialog, IDC_ADD);
            s.addAllEnabled = Enabled(dialog, IDC_ADD_ALL);
            s.valueEnabled = Enabled(dialog, IDC_VALUE_EDIT);
            s.value = vh::GetDlgItemText(dialog, IDC_VALUE_EDIT);
            seen_.push_back(s);
        });
    }

    int RunDialog() { return RunTimeIncrementsDialog(vh::framework::g_viewWindow, TimeIncrementsRequest{}); }

    // Works on a copy of the log, which can therefore be read again. The prefix is 9 characters
    // long, so "message: Error: x" gives "Error: x"; a message with a line break would give its
    // first line alone.
    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        std::istringstream in(log_.str());
        for (std::string line; std::getline(in, line);)
            if (line.rfind("message: ", 0) == 0) messages.push_back(line.substr(9));
        return messages;
    }

    // File names without their folder, in the order the steps were taken, so that expectations
    // don't depend on where the session's folder lies.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const StepFileRecord& r : g_resultProblem.steps)
            paths.push_back(fs::path(r.resultPath).filename());
        return paths;
    }

    vh::transport::TransportDisplay& Display() { return Traits().Display(); }

    std::vector<Shown> seen_;
};

// Both kinds have the same steps and times in the fixtures, so one list serves for either button.
// The initial state has no time and no tab.
const std::vector<std::string> kSteps = {"    (init)", "    1\t1.0000e+001", "    2\t2.0000e+001",
                                         "    3\t3.0000e+001"};

TEST_F(Mirren3TimeIncrements, TheParticleButtonOffersTheParticleStepsOneAtATime) {
    WriteProblem(true);
    Display().kind = TransportDisplayKind::Concentration;
    // Particle; steps 1 and 3 selected leave Add disabled; step 1 alone is added; then step 2 selected
    // cannot be; OK.
    StartOn(
        "help\nclick 619\nselect 606 0\nselect 606 1\nselect 606 3\nhelp\nselect 606 3\nclick 608\nhelp\n"
        "select 606 1\nhelp\nclick 1\n");
    ASSERT_EQ(RunDialog(), 1) << log_.str();
    // Stops the test before the indexing below could run past the end.
    ASSERT_EQ(seen_.size(), 4u);
    EXPECT_EQ(seen_[0].checkedKind, 0);
    EXPECT_EQ(seen_[0].available, kSteps);
    EXPECT_TRUE(seen_[0].particleEnabled);
    EXPECT_TRUE(seen_[0].addAllEnabled);
    EXPECT_FALSE(seen_[0].valueEnabled);  // no more than one step chosen
    EXPECT_EQ(seen_[0].value, "0");

    EXPECT_EQ(seen_[1].checkedKind, 1);
    EXPECT_EQ(seen_[1].available, kSteps);
    EXPECT_FALSE(seen_[1].addEnabled);  // two selected
    // Four steps are on offer, yet Add All is off, because it would choose more than one particle
    // step.
    EXPECT_FALSE(seen_[1].addAllEnabled);
    EXPECT_FALSE(seen_[1].valueEnabled);

    // Selecting row 3 a second time took it out of the selection, which left row 1 for Add.
    EXPECT_EQ(seen_[2].chosen, std::vector<std::string>{kSteps[1]});
    EXPECT_FALSE(seen_[2].addEnabled);  // one is chosen
    // Step 1 left the available list when it was chosen, so row 1 of the script's last select is
    // step 2.
    EXPECT_EQ(seen_[3].chosen, std::vector<std::string>{kSteps[1]});
    EXPECT_FALSE(seen_[3].addEnabled);

    EXPECT_EQ(Display().kind, TransportDisplayKind::Particle);
    EXPECT_EQ(Paths(), std::vector<std::string>{"plume.p01"});
    EXPECT_TRUE(Messages().empty()) << log_.str();
}

TEST_F(Mirren3TimeIncrements, SeveralConcentrationStepsAreContouredAtTheValueTyped) {
    WriteProblem(true);
    Display().kind = TransportDisplayKind::Particle;  // the kind shown is offered first
    Display().valueToContour = 0.25f;
    // The first OK meets "much" and is refused with the dialog still open; the second, after 0.5
    // is typed, ends it.
    StartOn("help\nclick 618\nclick 610\nhelp\nset 617 much\nclick 1\nset 617 0.5\nclick 1\n");
    ASSERT_EQ(RunDialog(), 1) << log_.str();
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[0].checkedKind, 1);
    EXPECT_EQ(seen_[0].value, "0.25");
    EXPECT_EQ(seen_[1].chosen, kSteps);
    EXPECT_TRUE(seen_[1].valueEnabled);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Error: Data value must be a valid floating point number."});
    EXPECT_EQ(Display().kind, TransportDisplayKind::Concentration);
    EXPECT_FLOAT_EQ(Display().valueToContour, 0.5f);
    // The extra parentheses keep the macro from splitting its argument at the commas within the
    // braces.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"plume.cin", "plume.c01", "plume.c02", "plume.c03"}));
}

TEST_F(Mirren3TimeIncrements, ALoneStepIsTakenAtOnceOnlyWhenTheOtherKindHasNone) {
    struct Case {
        bool particles;
        bool waits;  // the dialog is shown and cancelled
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.particles);
        // Both cases share the session's folder: the files of the earlier pass would make the
        // copies fail.
        for (const auto& entry : fs::directory_iterator(folder_))
            if (entry.path().filename().string().rfind("plume.", 0) == 0) fs::remove(entry.path());
        WriteProblem(c.particles);
        // Leaves plume.c03 as the lone concentration step; with particles, their four files remain
        // as the other kind.
        for (const char* gone : {"plume.cin", "plume.c01", "plume.c02"}) fs::remove(folder_ + "/" + gone);
        seen_.clear();
        // The program is started once and serves both cases; the second pass only gets a fresh
        // script.
        if (!running_) StartOn("");
        UseScript("help\nclick 2\n");
        EXPECT_EQ(RunDialog(), c.waits ? 0 : 1) << log_.str();
        // In the first case the script's help line is never played, and the empty seen_ shows that
        // no dialog opened.
        EXPECT_EQ(seen_.size(), c.waits ? 1u : 0u);
        if (!c.waits) {
            EXPECT_EQ(Paths(), std::vector<std::string>{"plume.c03"});
        }
    }
}

TEST_F(Mirren3TimeIncrements, AProblemWithoutStepFilesOfEitherKindIsSaidAndNothingChosen) {
    WriteProblem(false);
    for (const char* gone : {"plume.cin", "plume.c01", "plume.c02", "plume.c03"})
        fs::remove(folder_ + "/" + gone);
    StartOn("");
    // The same result as a cancelled dialog, so the message is what tells the two apart.
    EXPECT_EQ(RunDialog(), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Error: No concentration or particle files exist."});
}

}  // namespace
