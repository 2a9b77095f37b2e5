#include "definecore/problem/problem_table.h"

#include "framework/core/messages.h"

void ReportNotEnoughMemory() {
    ShowResourceMessage(MessageOwner(), kNotEnoughMemoryMessage);
}
