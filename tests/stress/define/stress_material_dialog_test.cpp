// KeyIn Material Properties as a user reads it: for every model, the value typed into the field under a
// parameter's label is the value stored as that parameter.
#include "stress/define/shell/stress_material_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "definecore/problem/problem_state.h"
#include "framework/page/engineering_units.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/dialog_input.h"
#include "stress/define/problem/stress_model_parameters.h"
#include "stress/define/problem/stress_new_problem.h"
#include "stress/define/problem/stress_tables.h"
#include "stress/files/stress_problem_codes.h"
#include "tests/framework/page/dialog_view_test.h"

extern const vh::StringTable g_strova1StringTable;

using namespace vh::stress;
using vh::definecore::g_problem;

namespace {

constexpr int kModelCombo = 390;
constexpr int kNumber = 273;
constexpr int kCopy = 241;
constexpr int kDilationCheck = 1071;

// The dialog works on the global problem, so a new one is made before the test and the stored
// materials are read back from it.
class StressMaterialDialogTest : public DialogViewTest {
  protected:
    StressMaterialDialogTest()
        : DialogViewTest(g_strova1StringTable, VH_FIXTURES "/../../resources/strova1") {}

    void SetUp() override {
        DialogViewTest::SetUp();
        ASSERT_EQ(NewStressProblem(g_problem, vh::framework::kUnitsMetres), 1);
    }
};

// The shown control whose text is `text`.
vh::Control* Shown(vh::Dialog& dialog, const std::string& text) {
    // Hidden controls are passed over, so a label with the same text that belongs to another
    // model's layout is not picked. The text must match in full, including the colon.
    for (vh::Control* c : dialog.Controls())
        if (c->IsVisible() && c->Text() == text) return c;
    return nullptr;
}

// The shown field right under the label: the same column, the nearest below it.
vh::Control* FieldUnder(vh::Dialog& dialog, const vh::Control& label) {
    const vh::Rect& over = label.WindowRect();
    vh::Control* nearest = nullptr;
    for (vh::Control* c : dialog.Controls()) {
        const vh::Rect& r = c->WindowRect();
        // Passes over what is not an edit field, what is hidden and what begins above the label's
        // lower edge.
        if (c->Kind() != vh::WindowKind::Edit || !c->IsVisible() || r.top < over.bottom) continue;
        // The same column means that both the left and right edges agree exactly, so a label and
        // its field must be laid out with equal widths.
        if (r.left != over.left || r.right != over.right) continue;
        // With a label ending at 40 and fields starting at 42 and 80, the one at 42 is kept
        // whichever comes first in the list.
        if (!nearest || r.top < nearest->WindowRect().top) nearest = c;
    }
    return nearest;
}

TEST_F(StressMaterialDialogTest, EachModelsLabelsStandOverTheFieldsOfTheirParameters) {
    for (int model = kLinearElastic; model <= kLargestModel; ++model) {
        SCOPED_TRACE(model);
        // A new dialog for each model, so text typed for the one before cannot make a check pass.
        vh::Dialog* dialog = vh::CreateDialogParam(kMaterialDialog, nullptr, StressMaterialDlgProc);
        ASSERT_NE(dialog, nullptr);
        // The model's code serves as the position in the list, so the order of the entries must
        // follow the codes.
        ASSERT_TRUE(vh::UserSelect(*vh::GetDlgItem(dialog, kModelCombo), model));
        // The material gets the model's code as its number, which gives each model a slot of its
        // own to be read back below.
        ASSERT_TRUE(vh::UserSetText(*vh::GetDlgItem(dialog, kNumber), std::to_string(model)));
        StressModelParameters parameters;
        ASSERT_TRUE(GetStressModelParameters(model, parameters));
        for (int j = 1; j <= parameters.count; ++j) {
            // The plastic model's dilation angle is labelled by the box that sets it apart from Phi.
            const bool dilation = model == kElasticPlastic && j == 6;
            // The box is ticked before the search, because FieldUnder considers only fields that
            // are visible.
            if (dilation) ASSERT_TRUE(vh::UserCheck(*vh::GetDlgItem(dialog, kDilationCheck), 1));
            const std::string text =
                dilation ? "Dilation Angle" : vh::LoadResString(StressParameterLabel(model, j, false)) + ":";
            vh::Control* label = Shown(*dialog, text);
            ASSERT_NE(label, nullptr) << text;
            vh::Control* field = FieldUnder(*dialog, *label);
            ASSERT_NE(field, nullptr) << "no field under " << text;
            // Each parameter gets a different value, such as 3.25 for the third, so two fields
            // that were swapped would show. A fraction of .25 is exact in binary.
            EXPECT_TRUE(vh::UserSetText(*field, vh::Format("%d.25", j))) << text;
        }
        // The copy comes before OK, and the table is read after both, so the check covers the
        // whole way from field to stored material.
        ASSERT_TRUE(vh::UserClick(*vh::GetDlgItem(dialog, kCopy)));
        ASSERT_TRUE(vh::UserClick(*vh::GetDlgItem(dialog, IDOK)));
        const StressMaterial& m = StressPart(g_problem).materials.Slot(model);
        EXPECT_EQ(m.model, model);
        // Parameters count from 1 and the array from 0: parameter 6 is in parameters[5] and must
        // hold 6.25.
        for (int j = 1; j <= parameters.count; ++j)
            EXPECT_FLOAT_EQ(m.parameters[j - 1], static_cast<float>(j) + 0.25f) << "parameter " << j;
    }
}

}  // namespace
