#pragma once
// The system clipboard through Qt: a picture is drawn by the screen's painter context into an image.
#include <memory>

#include "platform/ui/clipboard.h"

namespace vh {

std::unique_ptr<ClipboardService> MakeQtClipboard();
// Makes it the clipboard of the program whenever the Qt backend runs.
void RegisterQtClipboard();

}  // namespace vh
