#pragma once
// The string ids of the seepage solver's window title: its title prefix and its untitled name.
#include "framework/core/program_texts.h"

namespace vh::seepage {

inline constexpr vh::framework::ProgramTextIds kSeepageSolveTextIds = {1007, 1134, 0, 0};

}  // namespace vh::seepage
