/*
 * Starts the user interface for a test, gives it strings and dialog resources and records what it
 * shows. SetUp works in a fixed order: interface, strings, resources, then an empty script;
 * TearDown shuts the interface down and withdraws the strings. Tests feed in answers through
 * UseScript and compare the record through Log.
 */
#pragma once
// A headless interface with a string table holding the validation messages and the filters the tests use.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/ui/backend.h"
#include "platform/ui/ui_resources.h"
#include "testsupport/script_backend.h"

namespace vh::test {

inline const StringTable* DialogStrings() {
    // Static, as the returned table refers to these entries after the function has ended.
    static const StringEntry entries[] = {
        {1032, "*.wnd"},
        {1051, "Data value must be a valid floating point number."},
        {1052, "Data value must be a valid floating point number > 0."},
        {1054, "Data value must be an integer."},
        {1468, "Failure loading specified string"},
        {1500, "Data Files (*.wnd)|*.wnd|All Files (*.*)|*|"},
        {1501, "Export a&lso the drawing"},
        {1502,
         "012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678"
         "9"},
        {1503, "Printer Files (*.prn)|*.prn|All Files (*.*)|*|"},
        {1504, "prn"},
        {1505, "Print To File"},
    };
    static const StringTable table{"dialogstest", entries, sizeof entries / sizeof entries[0]};
    return &table;
}

class DialogsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StartUi();
        SetActiveStringTable(DialogStrings());
        SetLastSystemError(0);
        std::string error;
        // A failed load is fatal to the set-up, so googletest skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(LoadUiResourcesFromFolder(VH_FIXTURES "/ui", error)) << error;
        UseScript("");
    }
    void TearDown() override {
        ShutdownUi();
        SetActiveStringTable(nullptr);
    }
    void UseScript(const std::string& script) {
        // Emptied first, so Log shows just what followed the latest script.
        log_.str("");
        vh::test::InstallScript(script, log_);
    }
    std::string Log() const { return log_.str(); }
    std::ostringstream log_;
};

}  // namespace vh::test
