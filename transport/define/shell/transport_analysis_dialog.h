#pragma once
// KeyIn / Analysis Control of the transport program (dialog 3052): the transport kind, the time
// integration and the particle-tracking direction. The view is the seepage mesh's and is not offered.
#include "platform/ui/dialog.h"

namespace vh::transport {

constexpr int kAnalysisControlDialog = 3052;

vh::LRESULT TransportAnalysisControlDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                            vh::LPARAM lParam);
int RunTransportAnalysisControlDialog(vh::Window* owner);

}  // namespace vh::transport
