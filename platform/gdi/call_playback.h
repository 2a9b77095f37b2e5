#pragma once
// Recorded drawing calls drawn again on another context, each in the state it was recorded in: a print
// kept as a recording becomes a document of another kind (a PDF file, say) without drawing it twice.
#include <vector>

#include "platform/gdi/recording_dc.h"

namespace vh {

// The context's own state is left as the last call's.
void PlayCalls(const std::vector<DrawCall>& calls, DeviceContext& dc);

// Puts the context in the state a call was made in (the text alignment without its update of the current
// position: the call's point is where the text went).
void RestoreRecordedState(DeviceContext& dc, const DcState& s);

}  // namespace vh
