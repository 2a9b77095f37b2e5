/*
 * Turns the lines of one input into yes-or-no answers for the caller and sends its messages
 * through the run's channel. Open comes first and leaves the input just past the rule that ends
 * the head, so the next read gives the first row. Each read replaces the current line, which
 * CannotRead shows and AtRule tests.
 */
#include "solvecore/initial_condition_reader.h"

#include <cstring>

#include "platform/base/number_parse.h"
#include "platform/base/paths.h"

namespace vh::solvecore {

bool InitialConditionReader::Open(const std::string& path) {
    // Neither the path nor one that differs from it only in case exists.
    if (vh::FindExistingPath(path).empty()) {
        channel_.ShowMessage(messages_.doesNotExist, "\n" + path);
        return false;
    }
    if (!in_.Open(path)) {
        channel_.ShowMessage(messages_.cannotOpen, {});
        return false;
    }
    return SkipTitleBlock();
}

bool InitialConditionReader::NextRow() {
    const int got = in_.Next();
    if (got == 0) MeshMismatch();
    // A row without its line end is where the file was cut off: its last number may be cut short too.
    if (got < 0 || (got == 1 && !in_.LastLineEnded())) {
        CannotRead();
        return false;
    }
    return got == 1;
}

int InitialConditionReader::NextRowOrEnd() {
    const int got = in_.Next();
    if (got == 0) return 0;
    if (got < 0 || !in_.LastLineEnded()) {
        CannotRead();
        return -1;
    }
    return 1;
}

// With a count of 100, a next line that starts with 101 is a mismatch; 100, a line without a
// number, the end of the file and a read error pass. The line is used up either way.
bool InitialConditionReader::CheckNoLargerRow(int count) {
    if (in_.Next() != 1) return true;
    int number = 0;
    if (vh::ScanNumbers(in_.Line(), "%d", &number) == 1 && number > count) return MeshMismatch();
    return true;
}

bool InitialConditionReader::CannotRead() {
    channel_.ShowMessage(messages_.cannotRead, in_.Line());
    return false;
}

bool InitialConditionReader::MeshMismatch() {
    channel_.ShowMessage(messages_.meshMismatch, {});
    return false;
}

bool InitialConditionReader::AtRule() const {
    return std::strncmp(in_.TrimmedLine(), "==============", 14) == 0;
}

bool InitialConditionReader::SkipTitleBlock() {
    for (;;) {
        const int got = in_.Next();
        // A head that ends without its rule counts as unreadable, not as another mesh.
        if (got != 1) return CannotRead();
        const char* line = trimTitle_ ? in_.TrimmedLine() : in_.Line();
        if (std::strncmp(line, "==============", 14) == 0) return true;
    }
}

}  // namespace vh::solvecore
