/*
 * Shows the message for a failed edge insertion and passes back its answer.
 */
#include "framework/edgelist/edge_search.h"

#include "framework/core/messages.h"
#include "framework/document/problem_table.h"

namespace vh::framework {

int ReportCannotAccessMemory() {
    return ShowResourceMessage(MessageOwner(), kCannotAccessMemoryMessage);
}

}  // namespace vh::framework
