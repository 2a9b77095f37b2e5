#include "definecore/problem/problem_table.h"

#include "framework/core/messages.h"

using namespace vh::framework;

void ReportNotEnoughMemory() {
    ShowResourceMessage(MessageOwner(), kNotEnoughMemoryMessage);
}
