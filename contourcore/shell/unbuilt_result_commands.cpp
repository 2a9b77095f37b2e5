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
    {40007, 40007, "imported pictures"},
    {106, 106, "imported pictures"},
    {120, 120, "the axes dialogs"},
    {175, 175, "the axes dialogs"},
    {156, 156, "flow paths"},
    {171, 174, "the sketch tools"},
    {176, 176, "the sketch tools"},
    {220, 220, "Modify Objects"},
};

}  // namespace

bool IsUnbuiltResultCommand(int commandId) {
    return std::any_of(std::begin(kUnbuilt), std::end(kUnbuilt),
                       [&](const Unbuilt& u) { return commandId >= u.first && commandId <= u.last; });
}

}  // namespace vh::contourcore
