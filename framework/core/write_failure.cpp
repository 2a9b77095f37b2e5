/*
 * Builds the tail of a failure message, starting with a line break so it can follow other text
 * directly.
 */
#include "framework/core/write_failure.h"

#include <system_error>

#include "platform/base/message_box.h"

namespace vh::framework {

std::string WriteFailureDetail(std::string_view path) {
    std::string text = "\n" + std::string(path);
    if (const int code = vh::LastSystemError(); code != 0)
        text += "\n" + std::error_code(code, std::generic_category()).message();
    return text;
}

}  // namespace vh::framework
