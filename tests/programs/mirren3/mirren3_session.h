#pragma once
// Mirren CONTOUR started in the test's process on the headless interface, with its settings in a temporary
// folder, driven step by step by a script.
#include <gtest/gtest.h>

#include "contourcore/product/result_product.h"
#include "testsupport/contour_program_session.h"
#include "transport/contour/transport_contour_traits.h"

extern const vh::StringTable g_mirren3StringTable;

class Mirren3Session : public vh::test::ContourProgramSession<vh::transport::TransportContourTraits> {
  protected:
    Mirren3Session()
        : ContourProgramSession("mirren3-test-", VH_FIXTURES "/../../resources/mirren3", g_mirren3StringTable,
                                [](vh::transport::TransportContourTraits& traits) {
                                    vh::contourcore::SetResultProductTraits(&traits);
                                }) {}
};
