/*
 * Checks that a product is installed only when it is whole. Installation takes the product's
 * traits, its hooks and, for a product with a mesh, its mesh hooks; a gap in them is named on
 * stderr and the call returns false. The stub products start out whole, so a case can break one
 * thing and look at the captured stderr text, the active traits and the count of mode
 * registrations. The installed traits and hooks are shared by the whole process, which is why the
 * fixture clears them after each case.
 */
#include "definecore/product/define_product.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "definecore/meshproduct/mesh_product.h"
#include "definecore/problem/new_problem.h"
#include "definecore/product/define_program.h"
#include "framework/drawingfile/drawing_view_flags.h"
#include "framework/page/zoom.h"
#include "framework/product/product_traits.h"
#include "tests/definecore/support/fixture_product_tables.h"

using namespace vh::definecore;

namespace {

// These stubs only have to be set: the checks look at whether a hook is there, so a function with
// the right signature is enough.
int ReadNothing(vh::framework::FileReader&, std::string&, int) {
    return 1;
}
int ReadNoSection(vh::framework::FileReader&, std::string&, int, ProblemTable<FunctionRecord>&, int, float) {
    return 1;
}
void PaintNoRow(const vh::DrawItemInfo&, int, const std::vector<NodeRecord>&, int) {}

// A mesh product whose hooks a case can take out one by one; it counts the registration of its modes.
class PartialProduct : public MeshDefineProduct {
  public:
    // Sets every hook that the checks ask for, so a case that clears one can expect exactly that
    // name and no other in the list of missing hooks.
    PartialProduct() {
        hooks.readImportedFile = ReadNothing;
        hooks.functionSections = {ReadNoSection, {"AFUNCTION", "BFUNCTION", "CFUNCTION", "DFUNCTION"}};
        meshHooks.paintNodeRow = PaintNoRow;
        meshHooks.regionComplete = [] {};
        meshHooks.boundaryPick.beginPick = [](double, double) { return 1; };
        meshHooks.boundaryPick.applyNodeCondition = [] {};
        meshHooks.boundaryPick.applySideCondition = [] {};
        meshHooks.boundaryPick.closeDialog = [] {};
        hooks.objectsExtents = [](float box[4]) {
            for (int i = 0; i < 4; ++i) box[i] = static_cast<float>(i);
        };
        hooks.informationPage = [](int, int) { return vh::framework::InformationPage{}; };
        hooks.furtherTables = NoFurtherObjectTables();
    }
    DefineTraits& Traits() override { return traits; }
    void RegisterModes() override { ++modeRegistrations; }
    // Hands out a copy of the member as it stands at the call, so a case has to change hooks
    // before InstallDefineProduct asks for them.
    DefineProductHooks Hooks() override { return hooks; }
    MeshProductHooks MeshHooks() override { return meshHooks; }

    // Installation keeps the address of these traits, not a copy, so the product has to live as
    // long as it is in use.
    fixture::FixtureTraits traits;
    DefineProductHooks hooks;
    MeshProductHooks meshHooks;
    int modeRegistrations = 0;
};

// Traits of a product without a mesh: its own tables and drawing-file flags, and no rules for boundary
// fields of mesh records it does not have.
class MeshlessTraits : public DefineTraits {
  public:
    int MakeProductTables(ClonedPart<ProductTables>& tables) override {
        tables.reset(fixture::NewFixtureTables());
        return 1;
    }
    vh::framework::DrawingViewFlags DrawingFileViewFlags() const override {
        constexpr int kFlagCount = 14;
        // Static because the returned value refers to the array after the function has ended.
        static std::int32_t flags[kFlagCount + 1] = {};
        return {flags, kFlagCount, {}};
    }
};

class MeshlessProduct : public DefineProduct {
  public:
    MeshlessProduct() {
        hooks.readImportedFile = ReadNothing;
        // One keyword followed by nulls is a complete list: the product has a single kind of
        // function.
        hooks.functionSections = {ReadNoSection, {"AFUNCTION", nullptr, nullptr, nullptr}};
        hooks.objectsExtents = [](float[4]) {};
        hooks.informationPage = [](int, int) { return vh::framework::InformationPage{}; };
        hooks.furtherTables = NoFurtherObjectTables();
        // A product without a mesh must bring this hook itself; a stub returning 0 will do, since
        // the installation check asks whether it is set.
        hooks.fitPageToProblem = [] { return 0; };
    }
    DefineTraits& Traits() override { return traits; }
    void RegisterModes() override { ++modeRegistrations; }
    DefineProductHooks Hooks() override { return hooks; }

    MeshlessTraits traits;
    DefineProductHooks hooks;
    int modeRegistrations = 0;
};

class DefineProductTest : public ::testing::Test {
  protected:
    // Runs after the case's product, a local of the test body, has been destroyed, so the pointer
    // to its traits is dropped here before the next case starts. The extents collector and the
    // further tables are put back to neutral as well.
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
    // The holder was emptied just before, so fixture tables found afterwards must come from
    // NewProblem asking the active traits.
    ASSERT_EQ(NewProblem(0, 0), 1);
    EXPECT_NE(dynamic_cast<fixture::FixtureTables*>(g_problem.tables.product.get()), nullptr);
}

TEST_F(DefineProductTest, AProductWithoutAMeshIsWholeWithoutTheMeshHooksAndRules) {
    MeshlessProduct product;
    EXPECT_EQ(product.MeshLayer(), nullptr);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(InstallDefineProduct(product));
    // Empty output shows that the absent mesh hooks and the neutral boundary rules are not even
    // mentioned for such a product.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(&ActiveDefineTraits(), &product.traits);
    EXPECT_EQ(product.modeRegistrations, 1);
    ASSERT_EQ(NewProblem(0, 0), 1);
    EXPECT_NE(dynamic_cast<fixture::FixtureTables*>(g_problem.tables.product.get()), nullptr);
}

// Without a mesh, nothing shared can fit the page to a problem opened without its drawing.
TEST_F(DefineProductTest, AProductWithoutAMeshOrAPageFitIsRefused) {
    MeshlessProduct product;
    product.hooks.fitPageToProblem = nullptr;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(InstallDefineProduct(product));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("page fitted to the problem"), std::string::npos);
    EXPECT_EQ(product.modeRegistrations, 0);
}

TEST_F(DefineProductTest, AProductWithFewerFunctionKindsIsWhole) {
    PartialProduct product;
    // A null at the end merely shortens the list. The cases of the next test clear keywords[1],
    // which leaves a gap before CFUNCTION, or all four, which leaves no kind at all; both count as
    // missing.
    product.hooks.functionSections.keywords[3] = nullptr;  // three kinds, as the transport product has
    EXPECT_TRUE(MissingDefineProductHooks(product.hooks).empty());
}

TEST_F(DefineProductTest, AProductLeavingAHookOutIsRefusedBeforeAnythingIsInstalled) {
    // The hook text serves twice: as the exact entry expected in the list of missing hooks and as
    // a piece of text to find on stderr.
    struct Case {
        const char* hook;
        std::function<void(PartialProduct&)> leaveOut;
    };
    const Case cases[] = {
        {"imported file reader", [](PartialProduct& p) { p.hooks.readImportedFile = nullptr; }},
        {"function section reader", [](PartialProduct& p) { p.hooks.functionSections.read = nullptr; }},
        {"function section keywords",
         [](PartialProduct& p) { p.hooks.functionSections.keywords[1] = nullptr; }},
        {"function section keywords",
         [](PartialProduct& p) {
             std::fill(std::begin(p.hooks.functionSections.keywords),
                       std::end(p.hooks.functionSections.keywords), nullptr);
         }},
        {"node row painter", [](PartialProduct& p) { p.meshHooks.paintNodeRow = nullptr; }},
        {"region completion", [](PartialProduct& p) { p.meshHooks.regionComplete = nullptr; }},
        {"boundary condition press", [](PartialProduct& p) { p.meshHooks.boundaryPick.beginPick = nullptr; }},
        {"node boundary condition",
         [](PartialProduct& p) { p.meshHooks.boundaryPick.applyNodeCondition = nullptr; }},
        {"side boundary condition",
         [](PartialProduct& p) { p.meshHooks.boundaryPick.applySideCondition = nullptr; }},
        {"boundary condition dialog end",
         [](PartialProduct& p) { p.meshHooks.boundaryPick.closeDialog = nullptr; }},
        {"objects extents", [](PartialProduct& p) { p.hooks.objectsExtents = nullptr; }},
        {"information pages", [](PartialProduct& p) { p.hooks.informationPage = nullptr; }},
        {"further tables reset", [](PartialProduct& p) { p.hooks.furtherTables.reset = nullptr; }},
        {"further tables undo copy", [](PartialProduct& p) { p.hooks.furtherTables.restoreUndo = nullptr; }},
        {"further tables visibility", [](PartialProduct& p) { p.hooks.furtherTables.anyVisible = nullptr; }},
        {"further tables selection", [](PartialProduct& p) { p.hooks.furtherTables.pick = nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hook);
        // A fresh product for each case, so the hook cleared in one does not carry over to the
        // next.
        PartialProduct product;
        c.leaveOut(product);
        // The two checks each cover one set of hooks, so their lists are joined; comparing the
        // whole result with one name also catches a hook reported twice or a neighbour reported by
        // mistake.
        std::vector<std::string> missing = MissingDefineProductHooks(product.hooks);
        for (std::string& name : MissingMeshProductHooks(product.meshHooks)) missing.push_back(name);
        EXPECT_EQ(missing, std::vector<std::string>{c.hook});
        testing::internal::CaptureStderr();
        EXPECT_FALSE(InstallDefineProduct(product));
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.hook), std::string::npos);
        // A refused product must not become active: its traits are destroyed at the end of this
        // round.
        EXPECT_NE(&vh::framework::ActiveProductTraits(), &product.traits);
        EXPECT_EQ(product.modeRegistrations, 0);
    }
}

// Traits of no product make no tables of their own, give the neutral rules of boundary fields and name
// no view flags for the drawing file: a product answering with them would leave its materials nowhere,
// its boundary conditions unseen by the mesh code (a product with a mesh) and its drawing file written
// with flags not its own.
class ProductWithNeutralTraits : public PartialProduct {
  public:
    // Replaces just the traits; the hooks inherited from PartialProduct stay whole, so a refusal
    // can come only from the traits' answers.
    DefineTraits& Traits() override { return neutral; }
    DefineTraits neutral;
};

TEST_F(DefineProductTest, AProductWithTheNeutralTraitsAnswersIsRefused) {
    ProductWithNeutralTraits product;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(InstallDefineProduct(product));
    const std::string said = testing::internal::GetCapturedStderr();
    // All three faults have to appear after one call, so the check must carry on past the first.
    EXPECT_NE(said.find("product tables"), std::string::npos);
    EXPECT_NE(said.find("boundary field rules"), std::string::npos);
    EXPECT_NE(said.find("drawing file view flags"), std::string::npos);
    EXPECT_EQ(product.modeRegistrations, 0);

    // Without a mesh the neutral rules are no fault; the tables and the flags still are.
    class MeshlessWithNeutralTraits : public MeshlessProduct {
      public:
        DefineTraits& Traits() override { return neutral; }
        DefineTraits neutral;
    } meshless;
    // The capture above was closed by GetCapturedStderr; googletest allows one stderr capture at a
    // time.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(InstallDefineProduct(meshless));
    const std::string saidWithoutMesh = testing::internal::GetCapturedStderr();
    EXPECT_EQ(saidWithoutMesh.find("boundary field rules"), std::string::npos) << saidWithoutMesh;
    EXPECT_NE(saidWithoutMesh.find("product tables"), std::string::npos);
    EXPECT_NE(saidWithoutMesh.find("drawing file view flags"), std::string::npos);
}

TEST_F(DefineProductTest, AProgramWithAnIncompleteOrNoProductDoesNotStart) {
    PartialProduct product;
    product.meshHooks.regionComplete = nullptr;
    DefineProgram program;
    program.product = &product;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(StartDefineProgram(program, ""));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("region completion"), std::string::npos);
    EXPECT_EQ(product.modeRegistrations, 0);

    // Without a product there is no hook to name, so the case asks only for some text on stderr.
    program.product = nullptr;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(StartDefineProgram(program, ""));
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}

}  // namespace
