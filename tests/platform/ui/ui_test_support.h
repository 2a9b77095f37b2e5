#pragma once
// A clean interface for each test: the fixture resources, a headless backend with the given script and
// a log the test reads.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/ui/backend.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/ui_resources.h"

namespace vh::test {

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StartUi();
        std::string error;
        ASSERT_TRUE(LoadUiResourcesFromFolder(VH_FIXTURES "/ui", error)) << error;
        UseScript("");
    }
    void TearDown() override { ShutdownUi(); }

    // Installs a headless backend running the script; returns it.
    HeadlessBackend& UseScript(const std::string& script) {
        std::istringstream in(script);
        std::vector<std::string> errors;
        auto steps = ParseHeadlessScript(in, errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        log_.str("");
        auto backend = std::make_unique<HeadlessBackend>(std::move(steps), log_);
        backend_ = backend.get();
        InstallBackend(std::move(backend));
        return *backend_;
    }

    std::string Log() const { return log_.str(); }

    std::ostringstream log_;
    HeadlessBackend* backend_ = nullptr;
};

}  // namespace vh::test
