#pragma once
// Mirren DEFINE started in the test's process, with its settings in a temporary folder, driven step by
// step.
#include <gtest/gtest.h>

#include "testsupport/define_program_session.h"
#include "transport/define/shell/transport_define_traits.h"

extern const vh::StringTable g_mirren1StringTable;

class Mirren1Session : public vh::test::DefineProgramSession<vh::transport::TransportDefineTraits,
                                                             vh::transport::TransportDefineProduct> {
  protected:
    Mirren1Session()
        : DefineProgramSession("mirren1-test-", VH_FIXTURES "/../../resources/mirren1", g_mirren1StringTable,
                               "MIRREN DEFINE v4.ini") {}
};
