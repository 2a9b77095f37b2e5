#pragma once
// Damaged copies of a good file of CR LF lines, one edit each, for the tests that hand a reader a broken
// file and check that it is refused at the right line.
#include <gtest/gtest.h>

#include <string>

namespace vh::test {

struct LineEdit {
    const char* what;
    const char* line;         // a whole line of the good file
    const char* replacement;  // nullptr: the file ends after `line`
    const char* offending;    // the line the message shows
};

// The good file with the edit's line replaced, or cut after it. The line must stand in the file once;
// otherwise the test fails and the good file comes back.
inline std::string Edited(const std::string& good, const LineEdit& edit) {
    const std::string line = std::string("\r\n") + edit.line + "\r\n";
    const std::size_t at = good.find(line);
    EXPECT_NE(at, std::string::npos) << edit.what << ": no such line";
    EXPECT_EQ(good.find(line, at + 1), std::string::npos) << edit.what << ": the line is not unique";
    if (at == std::string::npos) return good;
    if (edit.replacement == nullptr) return good.substr(0, at + line.size());
    return good.substr(0, at + 2) + edit.replacement + good.substr(at + line.size() - 2);
}

}  // namespace vh::test
