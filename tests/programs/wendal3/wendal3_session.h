#pragma once
// Wendal CONTOUR started in the test's process on the headless interface, with its settings in a
// temporary folder, driven step by step by a script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "contourcore/shell/result_program.h"
#include "framework/app/app_windows.h"
#include "framework/app/program_start.h"
#include "platform/ui/backend.h"
#include "platform/ui/commands.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/ui_resources.h"
#include "seepage/contour/seepage_contour_traits.h"
#include "testsupport/contour_program_session.h"

extern const vh::StringTable g_wendal3StringTable;

class Wendal3Session : public vh::test::ContourProgramSession<vh::seepage::SeepageContourTraits> {
  protected:
    Wendal3Session()
        : ContourProgramSession("wendal3-test-", VH_FIXTURES "/../../resources/wendal3", g_wendal3StringTable,
                                [](vh::seepage::SeepageContourTraits& traits) {
                                    vh::contourcore::SetResultProductTraits(&traits);
                                }) {}
};
