// What the CONTOUR kind adds to a program's start-up: the view-flag table of the program's own count.
#include "contourcore/shell/result_program.h"

#include <gtest/gtest.h>

#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"

using namespace vh::contourcore;

namespace {

// Gives a count other than kResultViewFlagCount, so a table sized from the traits can be told from
// one of the default size.
class TwentyFlagTraits : public ResultProductTraits {
  public:
    int ViewFlagCount() const override { return 20; }
};

TEST(ResultProgram, TheViewFlagTableHoldsTheProgramsOwnCount) {
    struct Case {
        const char* program;
        vh::framework::ProductTraits* traits;
        int count;
    };
    TwentyFlagTraits twenty;
    ResultProductTraits field;
    vh::framework::ProductTraits notContour;
    // The last two cases fall back to the default count: traits of another kind and a null pointer
    // are both accepted.
    const Case cases[] = {
        {"twenty flags", &twenty, 20},
        {"the field programs' flags", &field, kResultViewFlagCount},
        {"traits of no CONTOUR product", &notContour, kResultViewFlagCount},
        {"no traits", nullptr, kResultViewFlagCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        vh::framework::ProgramStart program;
        // The traits must be in place before the call below, which takes the count from them.
        // Flags run from 1 to that count, so the count itself is a flag and the next number is
        // not.
        program.traits = c.traits;
        PrepareResultProgram(program);
        EXPECT_EQ(program.viewFlags.Count(), c.count);
        EXPECT_TRUE(program.viewFlags.IsFlag(c.count));
        EXPECT_FALSE(program.viewFlags.IsFlag(c.count + 1));
    }
}

}  // namespace
