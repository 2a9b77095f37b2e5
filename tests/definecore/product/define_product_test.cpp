#include "definecore/product/define_product.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "definecore/problem/new_problem.h"
#include "definecore/product/define_program.h"
#include "framework/drawingfile/drawing_view_flags.h"
#include "framework/page/zoom.h"
#include "framework/product/product_traits.h"
#include "tests/definecore/support/fixture_product_tables.h"

using namespace vh::definecore;

namespace {

int ReadNothing(vh::framework::FileReader&, std::string&, int) {
    return 1;
}
int ReadNoSection(vh::framework::FileReader&, std::string&, int, ProblemTable<FunctionRecord>&, int, float) {
    return 1;
}
void PaintNoRow(const vh::DrawItemInfo&, int, const std::vector<NodeRecord>&, int) {}

// A product whose hooks a case can take out one by one; it counts the registration of its modes.
class PartialProduct : public DefineProduct {
  public:
    PartialProduct() {
        hooks.readImportedFile = ReadNothing;
        hooks.functionSections = {ReadNoSection, {"AFUNCTION", "BFUNCTION", "CFUNCTION", "DFUNCTION"}};
        hooks.paintNodeRow = PaintNoRow;
        hooks.regionComplete = [] {};
        hooks.boundaryPick.beginPick = [](double, double) { return 1; };
        hooks.boundaryPick.applyNodeCondition = [] {};
        hooks.boundaryPick.applySideCondition = [] {};
        hooks.boundaryPick.closeDialog = [] {};
        hooks.objectsExtents = [](float box[4]) {
            for (int i = 0; i < 4; ++i) box[i] = static_cast<float>(i);
        };
        hooks.informationPage = [](int, int) { return vh::framework::InformationPage{}; };
        hooks.furtherTables = NoFurtherObjectTables();
    }
    DefineTraits& Traits() override { return traits; }
    void RegisterModes() override { ++modeRegistrations; }
    DefineProductHooks Hooks() override { return hooks; }

    fixture::FixtureTraits traits;
    DefineProductHooks hooks;
    int modeRegistrations = 0;
};

class DefineProductTest : public ::testing::Test {
  protected:
    void TearDown() override {
        vh::framework::SetProductTraits(nullptr);
        vh::framework::SetObjectsExtentsCollector(nullptr);
        SetFurtherObjectTables(NoFurtherObjectTables());
    }
};

TEST_F(DefineProductTest, AWholeProductIsInstalledWithItsTraitsModesAndHooks) {
    PartialProduct product;
    EXPECT_TRUE(MissingDefineProductHooks(product.hooks).empty());
    ASSERT_TRUE(InstallDefineProduct(product));
    EXPECT_EQ(&vh::framework::ActiveProductTraits(), &product.traits);
    EXPECT_EQ(&ActiveDefineTraits(), &product.traits);
    EXPECT_EQ(vh::framework::ViewFlagsOfDrawingFile().flags, product.traits.DrawingFileViewFlags().flags);
    EXPECT_EQ(product.modeRegistrations, 1);
    // A new problem holds the product's own tables.
    g_problem.tables.product.reset();
    ASSERT_EQ(NewProblem(0, 0), 1);
    EXPECT_NE(dynamic_cast<fixture::FixtureTables*>(g_problem.tables.product.get()), nullptr);
}

TEST_F(DefineProductTest, AProductWithFewerFunctionKindsIsWhole) {
    PartialProduct product;
    product.hooks.functionSections.keywords[3] = nullptr;  // three kinds, as the transport product has
    EXPECT_TRUE(MissingDefineProductHooks(product.hooks).empty());
}

TEST_F(DefineProductTest, AProductLeavingAHookOutIsRefusedBeforeAnythingIsInstalled) {
    struct Case {
        const char* hook;
        std::function<void(DefineProductHooks&)> leaveOut;
    };
    const Case cases[] = {
        {"imported file reader", [](DefineProductHooks& h) { h.readImportedFile = nullptr; }},
        {"function section reader", [](DefineProductHooks& h) { h.functionSections.read = nullptr; }},
        {"function section keywords",
         [](DefineProductHooks& h) { h.functionSections.keywords[1] = nullptr; }},
        {"function section keywords",
         [](DefineProductHooks& h) {
             std::fill(std::begin(h.functionSections.keywords), std::end(h.functionSections.keywords),
                       nullptr);
         }},
        {"node row painter", [](DefineProductHooks& h) { h.paintNodeRow = nullptr; }},
        {"region completion", [](DefineProductHooks& h) { h.regionComplete = nullptr; }},
        {"boundary condition press", [](DefineProductHooks& h) { h.boundaryPick.beginPick = nullptr; }},
        {"node boundary condition",
         [](DefineProductHooks& h) { h.boundaryPick.applyNodeCondition = nullptr; }},
        {"side boundary condition",
         [](DefineProductHooks& h) { h.boundaryPick.applySideCondition = nullptr; }},
        {"boundary condition dialog end",
         [](DefineProductHooks& h) { h.boundaryPick.closeDialog = nullptr; }},
        {"objects extents", [](DefineProductHooks& h) { h.objectsExtents = nullptr; }},
        {"information pages", [](DefineProductHooks& h) { h.informationPage = nullptr; }},
        {"further tables reset", [](DefineProductHooks& h) { h.furtherTables.reset = nullptr; }},
        {"further tables undo copy", [](DefineProductHooks& h) { h.furtherTables.restoreUndo = nullptr; }},
        {"further tables visibility", [](DefineProductHooks& h) { h.furtherTables.anyVisible = nullptr; }},
        {"further tables selection", [](DefineProductHooks& h) { h.furtherTables.pick = nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hook);
        PartialProduct product;
        c.leaveOut(product.hooks);
        EXPECT_EQ(MissingDefineProductHooks(product.hooks), std::vector<std::string>{c.hook});
        testing::internal::CaptureStderr();
        EXPECT_FALSE(InstallDefineProduct(product));
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.hook), std::string::npos);
        EXPECT_NE(&vh::framework::ActiveProductTraits(), &product.traits);
        EXPECT_EQ(product.modeRegistrations, 0);
    }
}

// Traits of no product make no tables of their own, give the neutral rules of boundary fields and name
// no view flags for the drawing file: a product answering with them would leave its materials nowhere,
// its boundary conditions unseen by the mesh code and its drawing file written with flags not its own.
class ProductWithNeutralTraits : public PartialProduct {
  public:
    DefineTraits& Traits() override { return neutral; }
    DefineTraits neutral;
};

TEST_F(DefineProductTest, AProductWithTheNeutralTraitsAnswersIsRefused) {
    ProductWithNeutralTraits product;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(InstallDefineProduct(product));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("product tables"), std::string::npos);
    EXPECT_NE(said.find("boundary field rules"), std::string::npos);
    EXPECT_NE(said.find("drawing file view flags"), std::string::npos);
    EXPECT_EQ(product.modeRegistrations, 0);
}

TEST_F(DefineProductTest, AProgramWithAnIncompleteOrNoProductDoesNotStart) {
    PartialProduct product;
    product.hooks.informationPage = nullptr;
    DefineProgram program;
    program.product = &product;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(StartDefineProgram(program, ""));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("information pages"), std::string::npos);
    EXPECT_EQ(product.modeRegistrations, 0);

    program.product = nullptr;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(StartDefineProgram(program, ""));
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}

}  // namespace
