/*
 * Reports exhausted memory for the table template, keeping message code out of its header.
 */
#include "framework/document/problem_table.h"

#include "framework/core/messages.h"

namespace vh::framework {

void ReportNotEnoughMemory() {
    ShowResourceMessage(MessageOwner(), kNotEnoughMemoryMessage);
}

}  // namespace vh::framework
