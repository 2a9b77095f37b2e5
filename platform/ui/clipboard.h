#pragma once
// The clipboard: a picture (a drawing rendered at a size in pixels) or a text. Without a display the
// clipboard keeps the last thing put on it (and logs "clipboard: picture" or "clipboard: text"); a display
// backend installs the system clipboard.
#include <functional>
#include <memory>
#include <string>

#include "platform/gdi/recording_dc.h"

namespace vh {

class ClipboardService {
  public:
    virtual ~ClipboardService() = default;
    // Replaces the clipboard's contents by the picture draw paints on a surface of width x height pixels.
    virtual bool PutPicture(int width, int height, const std::function<void(DeviceContext&)>& draw) = 0;
    virtual bool PutText(const std::string& text) = 0;
};

// The display backend's clipboard when one is registered and running, else the kept one.
ClipboardService& ActiveClipboard();

using ClipboardFactory = std::function<std::unique_ptr<ClipboardService>()>;
void RegisterDisplayClipboard(ClipboardFactory factory);

// What the kept clipboard holds.
struct ClipboardContents {
    enum Kind { Empty, Picture, Text } kind = Empty;
    std::string text;
    std::shared_ptr<RecordingDc> picture;  // its Device() is the picture's size
};
const ClipboardContents& KeptClipboard();
void ClearKeptClipboard();

}  // namespace vh
