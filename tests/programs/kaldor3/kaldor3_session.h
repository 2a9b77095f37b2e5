#pragma once
// Kaldor CONTOUR started in the test's process on the headless interface, with its settings in a
// temporary folder, driven step by step by a script, over thermal problems the thermal solver has just
// solved in the test's folder.
#include <gtest/gtest.h>

#include <string>

#include "contourcore/product/result_product.h"
#include "contourcore/shell/result_program.h"
#include "tests/thermal/solve/thermal_test_problem.h"
#include "testsupport/contour_program_session.h"
#include "thermal/contour/thermal_contour_traits.h"

extern const vh::StringTable g_kaldor3StringTable;

class Kaldor3Session : public vh::test::ContourProgramSession<vh::thermal::ThermalContourTraits> {
  protected:
    Kaldor3Session()
        : ContourProgramSession("kaldor3-test-", VH_FIXTURES "/../../resources/kaldor3", g_kaldor3StringTable,
                                [](vh::thermal::ThermalContourTraits& traits) {
                                    vh::contourcore::SetResultProductTraits(&traits);
                                }) {}
};

namespace vh::thermal::test {

// A slab 1 m long held at 10 degrees at one end and 0 at the other, solved to its steady state.
KldProblem SteadySlab();

// A column of ground at 5 degrees whose surface is held at -10 from the start: it freezes from the surface
// over four saved days, its water freezing between -0.1 and 0 degrees.
KldProblem FreezingColumn();

}  // namespace vh::thermal::test
