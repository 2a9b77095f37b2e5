/*
 * Checks the number codes of seepage boundaries: how a function type splits into base type and
 * option and joins back, which text id a type has, and which node types count as head or unit
 * flux.
 */
#include "seepage/datafile/boundary_kinds.h"

#include <gtest/gtest.h>

namespace {

TEST(BoundaryKinds, FunctionTypesSplitIntoBaseAndOptionAndJoinBack) {
    struct Case {
        int type, base, option, kindText;
    };
    // The option does not change the text: types 1 and 4 share base 1 and text 360, types 3 and 5
    // share base 3 and text 362.
    const Case cases[] = {
        {1, 1, 0, 360}, {2, 2, 0, 361}, {3, 3, 0, 362}, {4, 1, 1, 360},
        {5, 3, 1, 362}, {6, 6, 0, 363}, {7, 6, 1, 363},
    };
    for (const Case& c : cases) {
        const SplitBoundaryFunctionType split = SplitBoundaryFunctionTypeOf(c.type);
        EXPECT_EQ(split.baseType, c.base) << c.type;
        EXPECT_EQ(split.option, c.option) << c.type;
        EXPECT_EQ(JoinBoundaryFunctionType(split.baseType, split.option), c.type);
        EXPECT_EQ(BoundaryFunctionKindTextId(c.type), c.kindText) << c.type;
    }
    // Q vs time has no option to set.
    EXPECT_EQ(JoinBoundaryFunctionType(2, 1), 2);
    // Types just outside 1 to 7 give 0, meaning no text.
    EXPECT_EQ(BoundaryFunctionKindTextId(0), 0);
    EXPECT_EQ(BoundaryFunctionKindTextId(8), 0);
}

TEST(BoundaryKinds, NodeTypesNameTheirTextAndKind) {
    EXPECT_EQ(NodeBoundaryTypeTextId(0), 320);
    EXPECT_EQ(NodeBoundaryTypeTextId(7), 327);  // "H,v(Q=0)", the node side of function type 7
    EXPECT_EQ(NodeBoundaryTypeTextId(9), 0);
    EXPECT_EQ(NodeBoundaryTypeTextId(-1), 0);
    // Each type up to the last is checked against both groups, so a type in neither, such as 2,
    // must be false twice.
    for (int type = 0; type <= kLastNodeBoundaryType; ++type) {
        const bool head = type == 1 || type == 4 || type == 6 || type == 7 || type == 8;
        EXPECT_EQ(IsHeadBoundaryType(type), head) << type;
        EXPECT_EQ(IsUnitFluxBoundaryType(type), type == 3 || type == 5) << type;
    }
}

}  // namespace
