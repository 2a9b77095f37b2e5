#pragma once
// The string table of the running program. resources/<program>/strings.txt (one "id<TAB>text" per line,
// with \n \t \\ escapes) is compiled into the program as g_<program>StringTable; its main makes it active.
#include <cstddef>
#include <string>

namespace vh {

struct StringEntry {
    int id;
    const char* text;
};

struct StringTable {
    const char* program;         // "wendal2"
    const StringEntry* entries;  // sorted by id
    std::size_t count;
};

void SetActiveStringTable(const StringTable* table);
const StringTable* ActiveStringTable();

// True and the text when the active table holds the id. For callers that ask whether a text exists.
bool FindString(int stringId, std::string& text);

// The text of the id in the active table. An id the table lacks is a fault of the program: it is reported
// to the missing-string handler (by default a line on standard error naming the id and the program) and
// the text is empty.
std::string LoadResString(int stringId);

// Who hears of an id that LoadResString could not find; table is the active one, nullptr when none is.
// The test runner makes a missing id fail the test. Returns the previous handler; nullptr restores the
// report on standard error.
using MissingStringHandler = void (*)(int stringId, const StringTable* table);
MissingStringHandler SetMissingStringHandler(MissingStringHandler handler);

}  // namespace vh
