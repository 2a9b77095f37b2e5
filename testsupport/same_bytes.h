#pragma once
// Two files' bytes compared whole; a difference is reported with the line of each where it starts, so
// that a byte-exact writer's fault reads as the line it wrote wrong.
#include <gtest/gtest.h>

#include <string>

namespace vh::test {

inline void ExpectSameBytes(const std::string& expected, const std::string& written) {
    ASSERT_FALSE(expected.empty());
    if (written == expected) return;
    std::size_t at = 0;
    while (at < written.size() && at < expected.size() && written[at] == expected[at]) ++at;
    const std::size_t lineStart =
        expected.rfind('\n', at) == std::string::npos ? 0 : expected.rfind('\n', at) + 1;
    ADD_FAILURE() << "first difference at byte " << at << "; expected line:\n"
                  << expected.substr(lineStart, expected.find('\n', at) - lineStart) << "\nwritten:\n"
                  << written.substr(lineStart, written.find('\n', at) - lineStart);
}

}  // namespace vh::test
