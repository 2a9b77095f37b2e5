#pragma once
// Strova CONTOUR started in the test's process, with its settings in a temporary folder, driven step by step
// by a script or by the Qt dialog player.
#include <gtest/gtest.h>

#include "contourcore/product/result_product.h"
#include "contourcore/shell/result_program.h"
#include "stress/contour/stress_contour_traits.h"
#include "testsupport/contour_program_session.h"

extern const vh::StringTable g_strova3StringTable;

class Strova3Session : public vh::test::ContourProgramSession<vh::stress::StressContourTraits> {
  protected:
    Strova3Session()
        : ContourProgramSession("strova3-test-", VH_FIXTURES "/../../resources/strova3", g_strova3StringTable,
                                [](vh::stress::StressContourTraits& traits) {
                                    vh::contourcore::SetResultProductTraits(&traits);
                                }) {}
};
