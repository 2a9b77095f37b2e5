// The one table of seepage boundary kinds, row by row as the problem definition describes them: the list
// text of each node kind, which kinds are heads and unit fluxes, and how each boundary-function type is
// shown (base kind and option) and stored (base type and option flag).
#include "seepage/files/boundary_kinds.h"

#include <gtest/gtest.h>

namespace {

using namespace vh::seepage;

struct Row {
    int kind;
    int nameId;      // "(none)", "H", "Q", "q", "H(Q=0)", "q(H=el)", "H,v", "H,v(Q=0)", "H(P=0)"
    bool head;       // takes no modifier function
    bool unitFlux;   // on element sides outside plan view
    int baseNameId;  // as a boundary-function type: "H vs Time" 360, "H vs Volume" 361, "Q vs Time" 362,
                     // "q vs Time" 363; 0 when the kind is no function type
    int baseType;    // what the data file stores: 1 H vs time, 2 Q vs time, 3 q vs time, 6 H vs volume
    int option;
};

constexpr Row kRows[] = {
    {0, 320, false, false, 0, 0, 0},  {1, 321, true, false, 360, 1, 0}, {2, 322, false, false, 362, 2, 0},
    {3, 323, false, true, 363, 3, 0}, {4, 324, true, false, 360, 1, 1}, {5, 325, false, true, 363, 3, 1},
    {6, 326, true, false, 361, 6, 0}, {7, 327, true, false, 361, 6, 1}, {8, 328, true, false, 0, 8, 0},
};

TEST(BoundaryKinds, EachKindIsWhatTheProblemDefinitionSays) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.kind);
        EXPECT_EQ(BoundaryKindNameId(r.kind), r.nameId);
        EXPECT_EQ(IsHeadKind(r.kind), r.head);
        EXPECT_EQ(IsUnitFluxKind(r.kind), r.unitFlux);
        EXPECT_EQ(BoundaryFunctionBaseNameId(r.kind), r.baseNameId);
        EXPECT_EQ(IsBoundaryFunctionType(r.kind), r.baseNameId != 0);
        const SplitBoundaryFunctionType split = SplitBoundaryFunctionTypeOf(r.kind);
        EXPECT_EQ(split.baseType, r.baseType);
        EXPECT_EQ(split.option, r.option);
        if (IsBoundaryFunctionType(r.kind)) {
            EXPECT_EQ(JoinBoundaryFunctionType(r.baseType, r.option), r.kind);
        }
    }
    EXPECT_TRUE(IsVolumeKind(6) && IsVolumeKind(7) && !IsVolumeKind(1));
}

TEST(BoundaryKinds, ValuesOutsideTheTableNameNothing) {
    for (const int outside : {-1, 9, 255}) {
        SCOPED_TRACE(outside);
        EXPECT_EQ(BoundaryKindNameId(outside), 0);
        EXPECT_FALSE(IsHeadKind(outside));
        EXPECT_FALSE(IsUnitFluxKind(outside));
        EXPECT_EQ(BoundaryFunctionBaseNameId(outside), 0);
    }
    // Q vs time has no option to set.
    EXPECT_EQ(JoinBoundaryFunctionType(2, 1), 2);
}

}  // namespace
