/*
 * Runs the preferences dialog from scripts and checks its boxes and sizes against the view flags,
 * font sizes and axis labels they control. The first tests use the fixture's own objects. The last
 * group swaps in other product traits, another flag array and another resource folder, to cover a
 * layout with initial conditions and particles. Flags, sizes and registered tables are global, so
 * each test sets the values it depends on before it opens the dialog.
 */
#include "definecore/pagedialogs/preferences_dialog.h"

#include <cstdint>

#include "definecore/problem/further_object_tables.h"
#include "framework/modify/selection_kinds.h"
#include "tests/definecore/axes/sheet_dialog_support.h"

using namespace vh::definecore;
using namespace vh::framework;
using namespace vh::definecore::fixture;

namespace {

using sheet_test::RunWatching;
using sheet_test::SheetTest;

// The -1 defaults differ from both states of a check box, so a field that was never read cannot
// pass for a cleared one.
struct PreferencesSeen {
    int nodes = -1, nodeNumbers = -1, elements = -1, elementNumbers = -1;
    std::string axesSize, fontName;
    int sizes = 0;
};

int RunPreferences(PreferencesSeen& seen) {
    return RunWatching(IDD_PREFERENCES, PreferencesDlgProc, [&](vh::Dialog& d) {
        seen.nodes = vh::IsDlgButtonChecked(&d, IDC_PREF_NODES);
        seen.nodeNumbers = vh::IsDlgButtonChecked(&d, IDC_PREF_NODE_NUMBERS);
        seen.elements = vh::IsDlgButtonChecked(&d, IDC_PREF_ELEMENTS);
        seen.elementNumbers = vh::IsDlgButtonChecked(&d, IDC_PREF_ELEMENT_NUMBERS);
        seen.axesSize = vh::GetDlgItemText(&d, IDC_PREF_AXES_SIZE);
        seen.fontName = vh::GetDlgItemText(&d, IDC_PREF_FONT_NAME);
        seen.sizes = vh::GetDlgItem(&d, IDC_PREF_AXES_SIZE)->Count();
    });
}

// Each case starts with everything shown, so the expected zeros come from the script alone. In the
// second case, clearing box 270 hides nodes and their numbers, and ticking 273 must then bring
// back both, since numbers are not shown without their nodes. The last case shows that the rule
// runs one way: element numbers may go while the elements stay.
TEST_F(SheetTest, PreferencesKeepNumbersWithTheirObjects) {
    struct Case {
        const char* name;
        const char* script;
        int nodes, nodeNumbers, elements, elementNumbers;
    } cases[] = {
        {"hiding nodes hides their numbers", "check 270 0\n", 0, 0, 1, 1},
        {"showing node numbers shows nodes", "check 270 0\ncheck 273 1\n", 1, 1, 1, 1},
        {"hiding elements hides their numbers", "check 271 0\n", 1, 1, 0, 0},
        {"element numbers alone may go", "check 220 0\n", 1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetViewFlags();
        UseScript(std::string(c.script) + "click 1\n");
        PreferencesSeen seen;
        EXPECT_EQ(RunPreferences(seen), IDOK);
        EXPECT_EQ(seen.nodes, c.nodes);
        EXPECT_EQ(seen.nodeNumbers, c.nodeNumbers);
        EXPECT_EQ(g_viewFlags[kViewNodes], c.nodes);
        EXPECT_EQ(g_viewFlags[kViewNodeNumbers], c.nodeNumbers);
        EXPECT_EQ(g_viewFlags[kViewElements], c.elements);
        EXPECT_EQ(g_viewFlags[kViewElementNumbers], c.elementNumbers);
    }
}

// Values the script does not touch matter here as well: sketch objects stay shown, while a node
// number step of 5 comes back as 1 after OK. The typed size 7.26 is stored rounded to one decimal,
// 7.3.
TEST_F(SheetTest, PreferencesSetTheViewFlagsSizesAndFont) {
    // The product's own objects have their check box in its layout of the dialog.
    FurtherObjectTables further = NoFurtherObjectTables();
    // The last number is the check box's control number; the script clears it as 1050, which has
    // to reach the water table's flag.
    further.kinds = {{kKindWaterTable, kViewWaterTable, 0, 1050}};
    SetFurtherObjectTables(further);
    g_viewFlags[kViewNodeNumberStep] = 5;
    g_axisSettings.xMax = 40;
    g_axisSettings.xIncrements = 4;
    UseScript("check 277 0\ncheck 286 0\ncheck 1050 0\nset 282 7.26\nselect 284 13\nclick 1\n");
    PreferencesSeen seen;
    EXPECT_EQ(RunPreferences(seen), IDOK);
    EXPECT_EQ(seen.sizes, 23);
    EXPECT_EQ(seen.axesSize, "16");
    EXPECT_EQ(seen.fontName, "Arial Regular");
    EXPECT_EQ(g_viewFlags[kViewAxes], 0);
    EXPECT_EQ(g_viewFlags[kViewPictures], 0);
    EXPECT_EQ(g_viewFlags[kViewWaterTable], 0);
    EXPECT_EQ(g_viewFlags[kViewSketchObjects], 1);
    EXPECT_EQ(g_viewFlags[kViewNodeNumberStep], 1);
    EXPECT_FLOAT_EQ(g_fontSizes[kNodeNumberFontSize], 7.3f);
    EXPECT_FLOAT_EQ(g_fontSizes[kAxisFontSize], 16);
    // Only this bit is tested, so the other bits of the clip precision may vary.
    EXPECT_EQ(g_textFont.clipPrecision & 16, 16);
    EXPECT_EQ(view.modifiedMarks, 1);
    EXPECT_GT(g_axisLabelCache.sides[kGraphLayerDrawing][3].group, 0);  // rebuilt with the new size
    // The registration is global and would otherwise outlast this test. The checks above are
    // EXPECTs, which do not return on failure, so this line is reached even when one of them
    // fails.
    SetFurtherObjectTables(NoFurtherObjectTables());
}

// The size 10.5 must be shown as it is, without being rounded to a whole number. Zero is refused
// at OK and the dialog stays open, hence the click 2; the element number size keeps its 6.
TEST_F(SheetTest, PreferencesShowTheCurrentSizesAndRefuseZero) {
    g_fontSizes[kAxisFontSize] = 10.5f;
    UseScript("set 283 0\nclick 1\nclick 2\n");
    PreferencesSeen seen;
    EXPECT_EQ(RunPreferences(seen), 0);
    EXPECT_EQ(seen.axesSize, "10.5");
    EXPECT_NE(Log().find("Data value must be a valid floating point number > 0."), std::string::npos)
        << Log();
    EXPECT_FLOAT_EQ(g_fontSizes[kElementNumberFontSize], 6);
}

// A product drawing initial conditions and particles beside the fixture's objects, in the transport
// program's layout of the dialog.
constexpr int kViewInitialConditions = kViewFlagCount + 1;
constexpr int kViewParticles = kViewFlagCount + 2;
// Three elements beyond kViewFlagCount, because the particles flag is used at index kViewFlagCount
// + 2 and must still lie inside the array.
std::int32_t g_conditionFlags[kViewFlagCount + 3] = {};

// Puts the view flags in g_conditionFlags and gives initial conditions a flag number of their own;
// the other numbers are taken from the base class, so kViewBoundaryConditions still indexes the
// same array.
class ConditionFlagTraits : public ViewFlagTraits {
  public:
    vh::framework::ViewFlagTable ViewFlags() override {
        return vh::framework::ViewFlagTable(g_conditionFlags, kViewFlagCount + 2,
                                            {kViewAxes, kViewPictures, kViewSketchObjects});
    }
    DefineViewFlagNumbers ViewFlagNumbers() const override {
        DefineViewFlagNumbers n = ViewFlagTraits::ViewFlagNumbers();
        n.initialConditions = kViewInitialConditions;
        return n;
    }
    // In this layout 287 is the boundary conditions box and 286 the initial conditions box. The
    // shared layout used by the tests above has a different box under 286, so scripts cannot be
    // carried over between the two.
    PreferenceControlIds PreferenceControls() const override { return {294, 287, 286, 288}; }
};

class ConditionPreferencesTest : public SheetTest {
  protected:
    ConditionPreferencesTest() : SheetTest(VH_FIXTURES "/../../resources/mirren1") {}
    // The base set-up comes first, so that the traits, flag table and particle box set here are
    // the ones in force when the dialog opens.
    void SetUp() override {
        SheetTest::SetUp();
        vh::framework::SetProductTraits(&traits_);
        vh::framework::SetViewFlagTable(traits_.ViewFlags());
        FurtherObjectTables further = NoFurtherObjectTables();
        further.kinds = {{kKindParticle, kViewParticles, 0, 3110}};
        SetFurtherObjectTables(further);
    }
    void TearDown() override {
        SetFurtherObjectTables(NoFurtherObjectTables());
        SheetTest::TearDown();
    }
    ConditionFlagTraits traits_;
};

// The two boxes exclude each other but are not a pair of radio buttons: ticking one clears the
// other, while clearing one leaves both off, as the third case shows. The particles box takes no
// part in this and must neither change the pair nor be changed by it.
TEST_F(ConditionPreferencesTest, InitialAndBoundaryConditionsAreNeverShownTogether) {
    struct Case {
        const char* name;
        int boundary, initial;  // shown before
        const char* script;
        int boundaryAfter, initialAfter, particlesAfter;
    } cases[] = {
        {"ticking initial conditions clears boundary conditions", 1, 0, "check 286 1\n", 0, 1, 1},
        {"ticking boundary conditions clears initial conditions", 0, 1, "check 287 1\n", 1, 0, 1},
        {"clearing one leaves the other clear", 1, 0, "check 287 0\n", 0, 0, 1},
        {"the particles box sets its own flag alone", 0, 1, "check 3110 0\n", 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The array is shared by the cases, so every flag is put back to 1 before the two under
        // test are set; otherwise the particles flag cleared by one case would carry over into the
        // next.
        for (std::int32_t& f : g_conditionFlags) f = 1;
        g_conditionFlags[kViewBoundaryConditions] = c.boundary;
        g_conditionFlags[kViewInitialConditions] = c.initial;
        UseScript(std::string(c.script) + "click 1\n");
        int particlesShown = -1;
        EXPECT_EQ(RunWatching(IDD_PREFERENCES, PreferencesDlgProc,
                              [&](vh::Dialog& d) { particlesShown = vh::IsDlgButtonChecked(&d, 3110); }),
                  IDOK);
        EXPECT_EQ(particlesShown, c.particlesAfter);
        EXPECT_EQ(g_conditionFlags[kViewBoundaryConditions], c.boundaryAfter);
        EXPECT_EQ(g_conditionFlags[kViewInitialConditions], c.initialAfter);
        EXPECT_EQ(g_conditionFlags[kViewParticles], c.particlesAfter);
    }
}

}  // namespace
