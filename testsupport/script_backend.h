#pragma once
// A headless script installed as the backend for the dialogs and message boxes a test opens next.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/backend.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/headless_script.h"

namespace vh::test {

// The backend that plays the script and writes what it did to `log`; null, with the test failed, when
// the script does not parse.
inline vh::HeadlessBackend* InstallScript(const std::string& script, std::ostream& log) {
    std::istringstream in(script);
    std::vector<std::string> errors;
    std::vector<vh::ScriptStep> steps = vh::ParseHeadlessScript(in, errors);
    if (!errors.empty()) {
        ADD_FAILURE() << errors.front();
        return nullptr;
    }
    auto backend = std::make_unique<vh::HeadlessBackend>(std::move(steps), log);
    vh::HeadlessBackend* installed = backend.get();
    vh::InstallBackend(std::move(backend));
    return installed;
}

}  // namespace vh::test
