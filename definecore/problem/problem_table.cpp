/*
 * Shows the framework's not-enough-memory message to the window that MessageOwner() names.
 */
#include "definecore/problem/problem_table.h"

#include "framework/core/messages.h"

using namespace vh::framework;

namespace vh::definecore {

void ReportNotEnoughMemory() {
    ShowResourceMessage(MessageOwner(), kNotEnoughMemoryMessage);
}

}  // namespace vh::definecore
