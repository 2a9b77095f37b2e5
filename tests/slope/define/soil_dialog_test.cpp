// KeyIn Soil Properties played headless: each model's fields and rules, Copy, Insert and Delete in the
// working copy, and OK renumbering the soils with their lines carried along.
#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/headless_script.h"
#include "slope/define/soils/soil_model_layouts.h"
#include "slope/define/soils/soil_properties_dialog.h"
#include "slope/define/soils/soil_table_commit.h"
#include "tests/slope/define/keyin_dialog_session.h"
#include "testsupport/failing_allocation.h"

namespace vh::slope::test {
namespace {

// Plays scripted entries and clicks against the soil dialog, then reads back the problem's soil
// and line tables. A test fills both tables through AddSoils, runs the dialog on the shared
// problem and compares Names and FirstLinePoints with what it expects. Since a line's first point
// is ten times the number its soil started with, the two lists together show which line travelled
// with which soil. Two tests go round the dialog: one reads the model layouts directly, the other
// hands a working copy to CommitSoilTable.
class SoilDialogTest : public KeyInDialogSession {
  protected:
    // Soils with the given numbers, each a Mohr-Coulomb soil named after its number, under a line whose
    // first point is ten times its number.
    void AddSoils(std::initializer_list<int> numbers) {
        for (int n : numbers) {
            // Slots are numbered from 1, so slot n needs a table of at least n. Taking the larger
            // size keeps a later, smaller number from cutting the table. Numbers 3, 7 and 9 make
            // nine slots, six of which stay default records.
            problem.soils.Slots().resize(std::max<std::size_t>(problem.soils.Slots().size(), n));
            problem.lines.Slots().resize(std::max<std::size_t>(problem.lines.Slots().size(), n));
            SlopeSoilRecord& soil = problem.soils.Slot(n);
            soil.number = n;
            soil.unitWeight = 18;
            soil.parameters = {5, 30};
            soil.name = "soil " + std::to_string(n);
            LineRecord& line = problem.lines.Slot(n);
            line.number = n;
            line.points[0] = 10 * n;
        }
    }
    // Goes through every slot, filled or not, so a gap that OK failed to close would show up as an
    // extra entry.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const SlopeSoilRecord& s : problem.soils.Slots())
            names.push_back(std::to_string(s.number) + " " + s.name);
        return names;
    }
    // A line that was given no points reads 0 here, which tells the line of a newly inserted soil
    // from one that moved.
    std::vector<int> FirstLinePoints() const {
        std::vector<int> points;
        for (const LineRecord& l : problem.lines.Slots()) points.push_back(l.points[0]);
        return points;
    }
};

// Drags the open dialog's lower edge down by 120 and then up past where it opened, noting where the list
// and the OK button stand after each.
class EdgeDraggingBackend : public vh::HeadlessBackend {
  public:
    using vh::HeadlessBackend::HeadlessBackend;
    void FocusChanged(vh::Window* from, vh::Window* to) override {
        vh::HeadlessBackend::FocusChanged(from, to);
        auto* dialog = to ? dynamic_cast<vh::Dialog*>(to->Parent()) : nullptr;
        // The drag is wanted once, on the first focused control whose parent is a Dialog. The flag
        // goes up before the moves, so a focus change during them cannot start a second drag.
        if (dragged || !dialog) return;
        dragged = true;
        const auto note = [&] {
            places.push_back({dialog->Item(240)->WindowRect(), dialog->Item(IDOK)->WindowRect()});
        };
        note();
        vh::Rect r = dialog->WindowRect();
        r.bottom += 120;
        dialog->Move(r);
        note();
        // The rectangle still holds the lengthened edge, so taking 200 off asks for 80 less than
        // the opening height. The third note then shows whether the dialog kept to the size it
        // opened with.
        r.bottom -= 200;
        dialog->Move(r);
        note();
    }
    bool dragged = false;
    std::vector<std::pair<vh::Rect, vh::Rect>> places;  // the list's and OK's
};

// The dialog lengthened by its lower edge shows more soils: the list takes the height and the fields and
// buttons under it keep their distance to the edge; it never gets shorter than it opened.
TEST_F(SoilDialogTest, LengtheningTheDialogLengthensTheList) {
    std::istringstream in("click 2\n");
    std::vector<std::string> errors;
    auto backend = std::make_unique<EdgeDraggingBackend>(vh::ParseHeadlessScript(in, errors), log_);
    // Ownership passes to InstallBackend below, so a plain pointer is kept for reading the
    // recorded places afterwards. It is good only as long as the installed backend lives.
    EdgeDraggingBackend* drag = backend.get();
    vh::InstallBackend(std::move(backend));
    RunSoilPropertiesDialog(nullptr, problem);
    // The bindings below index three entries, so the test has to stop here if the drag did not
    // take place.
    ASSERT_EQ(drag->places.size(), 3u);
    const auto& [list0, ok0] = drag->places[0];
    const auto& [list1, ok1] = drag->places[1];
    const auto& [list2, ok2] = drag->places[2];
    EXPECT_EQ(list1.Height(), list0.Height() + 120);
    EXPECT_EQ(list1.Width(), list0.Width());
    EXPECT_EQ(ok1.top, ok0.top + 120);
    EXPECT_EQ(list2.Height(), list0.Height());
    EXPECT_EQ(ok2.top, ok0.top);
}

TEST_F(SoilDialogTest, OkRenumbersTheSoilsAndTheirLinesFollow) {
    AddSoils({3, 7, 9});
    // Cleared first, so that the 1 checked at the end can only come from this run.
    vh::definecore::g_modified = 0;
    EXPECT_EQ(Run(RunSoilPropertiesDialog, "click 1\n"), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"1 soil 3", "2 soil 7", "3 soil 9"}));
    // The closed gaps turn soils 3, 7 and 9 into 1, 2 and 3, while first points 30, 70 and 90 show
    // that each line moved with its soil.
    EXPECT_EQ(FirstLinePoints(), (std::vector<int>{30, 70, 90}));
    EXPECT_EQ(problem.lines.Slot(3).number, 3);
    EXPECT_EQ(vh::definecore::g_modified, 1);
}

TEST_F(SoilDialogTest, CopyInsertAndDeleteCarryTheLinesAlong) {
    // List rows count from 0 and soils from 1, so "select 240 1" picks soil 2. With a soil
    // inserted at 2, the old soils 2 and 3 become 3 and 4 with points 20 and 30, and the new one
    // has a line reading 0. A soil deleted and keyed again as number 3 finds its line, 30, still
    // there.
    struct Case {
        const char* name;
        const char* script;
        std::vector<std::string> soils;
        std::vector<int> lines;
    } cases[] = {
        {"delete soil 2", "select 240 1\nclick 242\nclick 1\n", {"1 soil 1", "2 soil 3"}, {10, 30}},
        {"insert at 2",
         "set 273 2\nset 440 new\nset 263 19\nclick 244\nclick 1\n",
         {"1 soil 1", "2 new", "3 soil 2", "4 soil 3"},
         {10, 0, 20, 30}},
        {"a number beyond the last",
         "set 273 7\nset 440 far\nset 263 19\nclick 241\nclick 1\n",
         {"1 soil 1", "2 soil 2", "3 soil 3", "4 far"},
         {10, 20, 30, 0}},
        {"deleted, then a new soil of the number",
         "select 240 2\nclick 242\nset 273 3\nset 440 again\n"
         "set 263 19\nclick 241\nclick 1\n",
         {"1 soil 1", "2 soil 2", "3 again"},
         {10, 20, 30}},
        {"cancel", "select 240 0\nclick 242\nclick 2\n", {"1 soil 1", "2 soil 2", "3 soil 3"}, {10, 20, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        problem.soils.Clear();
        problem.lines.Clear();
        AddSoils({1, 2, 3});
        Run(RunSoilPropertiesDialog, c.script);
        // The cancel case expects unchanged tables, so it would also pass if its delete had not
        // been played. Checking the steps rules that out.
        EXPECT_FALSE(StepFailed()) << Log();
        EXPECT_EQ(Names(), c.soils);
        EXPECT_EQ(FirstLinePoints(), c.lines);
    }
}

TEST_F(SoilDialogTest, SoilNumbersRunFromOneToFifty) {
    AddSoils({1});
    EXPECT_EQ(
        Run(RunSoilPropertiesDialog, "set 263 19\nset 273 51\nclick 241\nset 273 0\nclick 241\nclick 1\n"),
        1);
    // 51 and 0 fail at opposite ends of the range with different messages, and neither is stored,
    // so OK closes the dialog with soil 1 alone.
    EXPECT_EQ(Messages(), "Soil numbers run from 1 to 50.\nData value must be an integer > 0.\n") << Log();
    EXPECT_EQ(problem.soils.Count(), 1);

    // Inserting before soil 50 would push it past the limit.
    AddSoils({50});
    EXPECT_EQ(Run(RunSoilPropertiesDialog, "set 273 1\nset 263 19\nclick 244\nclick 1\n"), 1);
    EXPECT_EQ(Messages(), "Soil numbers run from 1 to 50.\n");
    // The refused insert does not keep OK from closing the gap between 1 and 50, so soil 50 comes
    // out as number 2.
    EXPECT_EQ(Names(), (std::vector<std::string>{"1 soil 1", "2 soil 50"}));
}

TEST_F(SoilDialogTest, EachModelHoldsItsFieldsToItsRules) {
    struct Case {
        StrengthModel model;
        const char* fields;  // typed after the model is chosen
        // An empty text means the entry is accepted, and the soil must then be stored; with a
        // message the count must stay 0. In the second case -5 in field 330 draws no message while
        // x in 331 does: a negative number passes there, text does not.
        const char* message;
    } cases[] = {
        {StrengthModel::MohrCoulomb, "set 263 0\n",
         "Data value must be a valid floating point number > 0.\n"},
        {StrengthModel::MohrCoulomb, "set 263 18\nset 330 -5\nset 331 x\n",
         "Data value must be a valid floating point number.\n"},
        {StrengthModel::Undrained, "set 263 18\nset 330 -1\n", ""},
        {StrengthModel::NoStrength, "set 263 -2\n",
         "Data value must be a valid floating point number > 0.\n"},
        {StrengthModel::Bedrock, "", ""},
        {StrengthModel::Bilinear, "set 263 18\nset 333 y\n",
         "Data value must be a valid floating point number.\n"},
        {StrengthModel::CombinedDatum, "set 263 18\nset 336 z\n",
         "Data value must be a valid floating point number.\n"},
        {StrengthModel::ShearNormalFunction, "set 263 18\ncheck 1071 1\nset 5523 0\n",
         "Data value must be a valid floating point number > 0.\n"},
        {StrengthModel::MohrCoulomb, "set 263 18\ncheck 1071 1\nset 5524 -3\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.model)) + ": " + c.fields);
        problem.soils.Clear();
        // Model values start one above the list rows, hence the subtraction: the model of value 4
        // is chosen as row 3.
        Run(RunSoilPropertiesDialog, "set 273 1\nselect 321 " +
                                         std::to_string(static_cast<int>(c.model) - 1) + "\n" + c.fields +
                                         "click 241\nclick 1\n");
        EXPECT_FALSE(StepFailed()) << Log();
        EXPECT_EQ(Messages(), c.message);
        EXPECT_EQ(problem.soils.Count(), *c.message ? 0 : 1);
    }
    // Bedrock stands on nothing: no unit weight is asked for.
    problem.soils.Clear();
    Run(RunSoilPropertiesDialog, "set 273 1\nselect 321 3\nclick 241\nclick 1\n");
    ASSERT_EQ(problem.soils.Count(), 1);
    EXPECT_FLOAT_EQ(problem.soils.Slot(1).unitWeight, -1);
    // The script types no name, so the stored one comes from the chosen model.
    EXPECT_EQ(problem.soils.Slot(1).name, "Bedrock");
}

TEST_F(SoilDialogTest, ModelsShowTheirParametersUnderTheirCaptions) {
    struct Case {
        StrengthModel model;
        std::vector<std::string> captions;
    } cases[] = {
        {StrengthModel::MohrCoulomb, {"Cohesion", "Phi"}},
        {StrengthModel::Undrained, {"Cohesion"}},
        {StrengthModel::NoStrength, {}},
        {StrengthModel::Bilinear, {"Cohesion", "Phi 1", "Phi 2", "Normal"}},
        {StrengthModel::DepthDependent, {"C-Top of Layer", "Rate of Increase", "C - Maximum"}},
        {StrengthModel::AnisotropicStrength,
         {"C - Horizontal", "C - Vertical", "Phi-Horizontal", "Phi-Vertical"}},
        {StrengthModel::CombinedDatum,
         {"Phi", "C - Datum", "C Rate Increase", "Cu - Datum", "Cu Rate Increase", "C/Cu Ratio",
          "Datum (elevation)"}},
        {StrengthModel::OverburdenDependent, {"Tau/Sigma Ratio"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.model));
        const SoilModelLayout& layout = LayoutOfSoilModel(c.model);
        // Asserted before the loop, so that the layout's captions are not read past the parameters
        // it has.
        ASSERT_EQ(layout.parameters, static_cast<int>(c.captions.size()));
        for (std::size_t i = 0; i < c.captions.size(); ++i)
            EXPECT_EQ(vh::LoadResString(layout.captions[i]), c.captions[i]);
    }
}

TEST_F(SoilDialogTest, ProbabilisticSoilsHoldTheirDeviationsAndCorrelations) {
    problem.settings.probabilistic = 1;
    const std::string model = "set 273 1\nselect 321 4\nset 263 18\ncheck 1071 1\n";
    // Three tries at storing the same soil. 1.5 in 5525 is refused; then -1 passes there but -1.2
    // in 5526 is refused; then 1 in 5526 is taken. That makes two messages and one soil, and shows
    // that both ends of the range are valid.
    Run(RunSoilPropertiesDialog, model +
                                     "set 5525 1.5\nclick 241\nset 5525 -1\nset 5526 -1.2\nclick 241\n"
                                     "set 5526 1\nset 5504 0.5\nclick 241\nclick 1\n");
    EXPECT_FALSE(StepFailed()) << Log();
    EXPECT_EQ(Messages(),
              "Range of Correlation Coefficient is from -1.0 to +1.0\n"
              "Range of Correlation Coefficient is from -1.0 to +1.0\n");
    ASSERT_EQ(problem.soils.Count(), 1);
    const SlopeSoilRecord& soil = problem.soils.Slot(1);
    EXPECT_EQ(soil.model, StrengthModel::Bilinear);
    EXPECT_EQ(soil.advanced, 1);
    EXPECT_FLOAT_EQ(soil.unitWeightAbove, 18);  // taken from the unit weight when Advanced was checked
    EXPECT_FLOAT_EQ(soil.cPhiCorrelation, -1);
    EXPECT_FLOAT_EQ(soil.phiPhi2Correlation, 1);
    EXPECT_FLOAT_EQ(soil.parameterDeviations[0], 0.5f);
}

TEST_F(SoilDialogTest, CommitLeavesBothTablesWholeWhenMemoryRunsOut) {
    AddSoils({1, 2, 3});
    std::vector<SlopeSoilRecord> working = problem.soils.Slots();
    // A number of 0 takes soil 1 out of the working copy. It is set before the loop below, so this
    // record gets 0 as its former number too, while the others get 2 and 3.
    working[0].number = 0;
    for (SlopeSoilRecord& s : working) s.formerNumber = s.number;
    // With 0, 1 or 2 allocations allowed the commit must report 0 and leave both tables as they
    // began; a half-done commit would part soils from their lines.
    for (int allowed = 0; allowed < 3; ++allowed) {
        SCOPED_TRACE(allowed);
        FailAllocationAfter(allowed);
        EXPECT_EQ(CommitSoilTable(problem, working), 0);
        EXPECT_EQ(Names(), (std::vector<std::string>{"1 soil 1", "2 soil 2", "3 soil 3"}));
        EXPECT_EQ(FirstLinePoints(), (std::vector<int>{10, 20, 30}));
    }
    // So large an allowance lifts the limit in practice. The same working copy then goes through,
    // and soils 2 and 3 become 1 and 2 with their lines.
    FailAllocationAfter(1 << 30);
    EXPECT_EQ(CommitSoilTable(problem, working), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"1 soil 2", "2 soil 3"}));
    EXPECT_EQ(FirstLinePoints(), (std::vector<int>{20, 30}));
}

}  // namespace
}  // namespace vh::slope::test
