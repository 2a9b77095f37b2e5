#pragma once
// A program's help topics as a table of id ranges, each giving the topic of every id from its first to its
// last; the first range that holds an id answers for it.
#include <span>

namespace vh::framework {

struct HelpContextRange {
    int first;
    int last;
    int context;
};

// True with the topic of the first range holding `id`; false, `context` untouched, when none does.
inline bool FindHelpContext(std::span<const HelpContextRange> table, int id, int& context) {
    for (const HelpContextRange& r : table) {
        if (id >= r.first && id <= r.last) {
            context = r.context;
            return true;
        }
    }
    return false;
}

// The topic of the first range holding `id`, else `otherwise`.
inline int HelpContextOf(std::span<const HelpContextRange> table, int id, int otherwise) {
    FindHelpContext(table, id, otherwise);
    return otherwise;
}

}  // namespace vh::framework
