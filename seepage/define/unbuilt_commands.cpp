#include "seepage/define/unbuilt_commands.h"

#include <algorithm>
#include <iterator>

namespace vh::seepage {

namespace {

struct Unbuilt {
    int first;
    int last;
    const char* waitsFor;
};

// One line per feature still to come.
constexpr Unbuilt kUnbuilt[] = {
    {251, 251, "the seepage CONTOUR program"},
};

}  // namespace

bool IsUnbuiltCommand(int commandId) {
    return std::any_of(std::begin(kUnbuilt), std::end(kUnbuilt),
                       [&](const Unbuilt& u) { return commandId >= u.first && commandId <= u.last; });
}

}  // namespace vh::seepage
