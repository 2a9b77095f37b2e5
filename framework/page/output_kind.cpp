/*
 * Holds the shared flag for metafile recording, which starts out clear.
 */
#include "framework/page/output_kind.h"

namespace vh::framework {

std::int32_t g_recordingMetafile = 0;

}  // namespace vh::framework
