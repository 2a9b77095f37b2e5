#include "seepage/define/unbuilt_commands.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace vh::seepage {

namespace {

struct Unbuilt {
    int first;
    int last;
    const char* waitsFor;
};

// One line per feature still to come (none at present).
constexpr std::array<Unbuilt, 0> kUnbuilt{};

}  // namespace

bool IsUnbuiltCommand(int commandId) {
    return std::any_of(kUnbuilt.begin(), kUnbuilt.end(),
                       [&](const Unbuilt& u) { return commandId >= u.first && commandId <= u.last; });
}

}  // namespace vh::seepage
