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

// True and the text when the active table holds the id.
bool FindString(int id, std::string& text);

// The text of the id in the active table, empty when absent.
std::string LoadResString(int id);

}  // namespace vh
