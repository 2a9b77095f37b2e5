/*
 * Reports exhausted memory in the active profile's words and returns 0, which table routines pass
 * on as their own failure.
 */
#include "framework/core/table_helpers.h"

#include "framework/core/messages.h"
#include "framework/core/text_file.h"

namespace vh::framework {

int ReportTableOutOfMemory() {
    ShowResourceMessage(MessageOwner(), ActiveTextFileProfile().memoryMessageId);
    return 0;
}

}  // namespace vh::framework
