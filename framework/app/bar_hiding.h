#pragma once
// Tool bars that drop the buttons a problem has no use for: the buttons hidden by a program's rule, and
// the separators that are left with nothing to separate.
#include <cstddef>
#include <set>
#include <span>

#include "platform/ui/window.h"

namespace vh::framework {

// The places of the separators to hide: a separator with no shown button since the start or since the
// last separator kept; the last entry of the bar is never hidden for being a separator.
std::set<std::size_t> RedundantSeparators(std::span<const int> buttons, const std::set<int>& hidden);

// Hides the bar's buttons of the commands given and shows its others, then hides its redundant
// separators and shows the rest. Nothing happens for a bar the window does not have.
void ShowBarButtonsBut(vh::Window* frame, int toolBarId, const std::set<int>& hidden);

}  // namespace vh::framework
