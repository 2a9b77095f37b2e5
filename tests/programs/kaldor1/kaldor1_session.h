#pragma once
// Kaldor DEFINE started in the test's process on the headless interface, with its settings in a
// temporary folder, driven step by step by a script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "definecore/problem/framework_names.h"
#include "framework/app/app_windows.h"
#include "platform/ui/backend.h"
#include "platform/ui/commands.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/message_queue.h"
#include "testsupport/define_program_session.h"
#include "thermal/define/shell/thermal_define_traits.h"

using namespace vh::definecore;
using namespace vh::framework;
using namespace vh::thermal;

extern const vh::StringTable g_kaldor1StringTable;

class Kaldor1Session : public vh::test::DefineProgramSession<ThermalDefineTraits, ThermalDefineProduct> {
  protected:
    Kaldor1Session()
        : DefineProgramSession("kaldor1-test-", VH_FIXTURES "/../../resources/kaldor1", g_kaldor1StringTable,
                               "KALDOR DEFINE v4.ini") {}
};
