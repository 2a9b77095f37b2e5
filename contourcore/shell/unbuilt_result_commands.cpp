/*
 * Tells whether a command falls in a table of ranges with both ends included, so the row for 156
 * matches neither 155 nor 157.
 */
#include "contourcore/shell/unbuilt_result_commands.h"

#include <algorithm>
#include <iterator>

namespace vh::contourcore {

namespace {

struct Unbuilt {
    int first;
    int last;
    const char* waitsFor;
};

// One line per feature still to come.
constexpr Unbuilt kUnbuilt[] = {
    {156, 156, "flow paths"},
};

}  // namespace

bool IsUnbuiltResultCommand(int commandId) {
    return std::any_of(std::begin(kUnbuilt), std::end(kUnbuilt),
                       [&](const Unbuilt& u) { return commandId >= u.first && commandId <= u.last; });
}

}  // namespace vh::contourcore
