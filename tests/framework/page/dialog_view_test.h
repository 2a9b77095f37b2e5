#pragma once
// Dialogs driven by a headless script over a 400 x 300 pixel drawing view on the built-in page, with the
// test's string table and the dialog templates of a folder.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/base/string_table.h"
#include "platform/ui/backend.h"
#include "platform/ui/ui_resources.h"
#include "tests/framework/page/fake_view.h"
#include "testsupport/script_backend.h"

class DialogViewTest : public ::testing::Test {
  protected:
    DialogViewTest(const vh::StringTable& table, std::string resourceFolder)
        : table_(table), resourceFolder_(std::move(resourceFolder)) {}

    void SetUp() override {
        vh::SetActiveStringTable(&table_);
        vh::StartUi();
        std::string error;
        ASSERT_TRUE(vh::LoadUiResourcesFromFolder(resourceFolder_, error)) << error;
        StartPage();
    }
    void TearDown() override {
        vh::ShutdownUi();
        vh::SetActiveStringTable(nullptr);
    }

    void UseScript(const std::string& script) {
        log_.str("");
        vh::test::InstallScript(script, log_);
    }

    std::string Log() const { return log_.str(); }

    FakeView view{400, 300};
    std::ostringstream log_;

  private:
    const vh::StringTable& table_;
    std::string resourceFolder_;
};
