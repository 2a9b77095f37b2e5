/*
 * Looks up a program's texts by number in one active table, shared by all threads through an
 * atomic pointer. Only the pointer is kept, so the table must stay alive while it is active.
 * FindString does the search; LoadResString adds a call to the missing-string handler when that
 * fails.
 */
#include "platform/base/string_table.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace vh {
namespace {

std::atomic<const StringTable*> g_activeTable{nullptr};

void ReportOnStandardError(int stringId, const StringTable* table) {
    std::fprintf(stderr, "%s: string %d is missing from the string table\n",
                 table && table->program ? table->program : "(no string table)", stringId);
}

std::atomic<MissingStringHandler> g_missingStringHandler{ReportOnStandardError};

}  // namespace

void SetActiveStringTable(const StringTable* table) {
    g_activeTable.store(table);
}

const StringTable* ActiveStringTable() {
    return g_activeTable.load();
}

bool FindString(int stringId, std::string& text) {
    const StringTable* table = g_activeTable.load();
    if (table == nullptr || table->entries == nullptr) return false;
    const StringEntry* begin = table->entries;
    const StringEntry* end = begin + table->count;
    // The search halves a table sorted by id and stops at the first id not below the key: among
    // 10, 20 and 30, key 25 stops at 30, which the next line rejects.
    const StringEntry* found = std::lower_bound(
        begin, end, stringId, [](const StringEntry& entry, int key) { return entry.id < key; });
    if (found == end || found->id != stringId) return false;
    text = found->text;
    return true;
}

std::string LoadResString(int stringId) {
    std::string text;
    if (!FindString(stringId, text)) g_missingStringHandler.load()(stringId, g_activeTable.load());
    return text;
}

MissingStringHandler SetMissingStringHandler(MissingStringHandler handler) {
    // Null is replaced before it is stored, because LoadResString calls the handler without a
    // check.
    return g_missingStringHandler.exchange(handler ? handler : ReportOnStandardError);
}

}  // namespace vh
