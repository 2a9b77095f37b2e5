/*
 * Reads a ruled result file forward through one LineInput, so the calls go in file order: open,
 * skip the header, take the rows, then ask whether a surplus row follows.
 */
#include "framework/core/ruled_table_input.h"

#include <cstdio>
#include <cstring>

#include "platform/base/paths.h"

namespace vh::framework {

RuledFileOpen RuledTableInput::Open(const std::string& path) {
    if (path.empty() || vh::FindExistingPath(path).empty()) return RuledFileOpen::NotFound;
    return in_.Open(path) ? RuledFileOpen::Opened : RuledFileOpen::CannotOpen;
}

int RuledTableInput::SkipHeader(bool trimmed) {
    static const std::string rule(kTableRuleLength, '=');
    for (;;) {
        const int got = in_.Next();
        if (got != 1) return got;
        const char* line = trimmed ? in_.TrimmedLine() : in_.Line();
        if (std::strncmp(line, rule.c_str(), rule.size()) == 0) return 1;
    }
}

bool RuledTableInput::NamesMoreThan(int count) {
    // This takes a line from the input. With a count of 500, a line beginning 501 gives true; 500,
    // text or the end of the file gives false.
    if (in_.Next() != 1) return false;
    int number = 0;
    return std::sscanf(in_.Line(), "%d", &number) == 1 && number > count;
}

}  // namespace vh::framework
