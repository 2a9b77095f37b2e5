#pragma once
// Strova DEFINE started in the test's process, with its settings in a temporary folder, driven step by
// step.
#include <gtest/gtest.h>

#include "stress/define/shell/stress_define_traits.h"
#include "testsupport/define_program_session.h"

extern const vh::StringTable g_strova1StringTable;

class Strova1Session
    : public vh::test::DefineProgramSession<vh::stress::StressDefineTraits, vh::stress::StressDefineProduct> {
  protected:
    Strova1Session()
        : DefineProgramSession("strova1-test-", VH_FIXTURES "/../../resources/strova1", g_strova1StringTable,
                               "STROVA DEFINE v4.ini") {}
};
