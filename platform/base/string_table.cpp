#include "platform/base/string_table.h"

#include <algorithm>
#include <atomic>

namespace vh {
namespace {

std::atomic<const StringTable*> g_activeTable{nullptr};

}  // namespace

void SetActiveStringTable(const StringTable* table) {
    g_activeTable.store(table);
}

const StringTable* ActiveStringTable() {
    return g_activeTable.load();
}

bool FindString(int id, std::string& text) {
    const StringTable* table = g_activeTable.load();
    if (table == nullptr || table->entries == nullptr) return false;
    const StringEntry* begin = table->entries;
    const StringEntry* end = begin + table->count;
    const StringEntry* found =
        std::lower_bound(begin, end, id, [](const StringEntry& entry, int key) { return entry.id < key; });
    if (found == end || found->id != id) return false;
    text = found->text;
    return true;
}

std::string LoadResString(int id) {
    std::string text;
    FindString(id, text);
    return text;
}

}  // namespace vh
