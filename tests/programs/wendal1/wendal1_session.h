#pragma once
// Wendal DEFINE started in the test's process on the headless interface, with its settings in a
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
#include "seepage/define/seepage_define_shell.h"
#include "testsupport/define_program_session.h"

using namespace vh::definecore;
using namespace vh::framework;
using namespace vh::seepage;

extern const vh::StringTable g_wendal1StringTable;

class Wendal1Session : public vh::test::DefineProgramSession<SeepageDefineShellTraits, SeepageDefineProduct> {
  protected:
    Wendal1Session()
        : DefineProgramSession("wendal1-test-", VH_FIXTURES "/../../resources/wendal1", g_wendal1StringTable,
                               "WENDAL DEFINE v4.ini") {}
};
