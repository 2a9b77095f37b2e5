#pragma once
// The clipboard: a picture (a drawing rendered at a size in pixels), a drawing as metafiles, or a text.
// Without a display the clipboard keeps the last thing put on it and logs it: "clipboard: picture",
// "clipboard: metafiles", or "clipboard: text: <n> lines" followed by the text's n lines in full; a display
// backend installs the system clipboard.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/recording_dc.h"

namespace vh {

// A drawing as the two metafiles a copy offers: the enhanced metafile and the Windows metafile with its
// placeable header (whole files, as MetafileRecorder writes them).
struct MetafilePicture {
    std::vector<std::uint8_t> enhanced;
    std::vector<std::uint8_t> placeable;
};

class ClipboardService {
  public:
    virtual ~ClipboardService() = default;
    // Replaces the clipboard's contents by the picture draw paints on a surface of width x height pixels.
    virtual bool PutPicture(int width, int height, const std::function<void(DeviceContext&)>& draw) = 0;
    // Replaces the clipboard's contents by both metafiles and, for programs that take neither, renderings of
    // the enhanced one (a PNG image and an SVG picture) where the clipboard carries formats. False when
    // the enhanced metafile is refused.
    virtual bool PutMetafiles(const MetafilePicture& picture) = 0;
    virtual bool PutText(const std::string& text) = 0;
};

// The display backend's clipboard when one is registered and running, else the kept one.
ClipboardService& ActiveClipboard();

using ClipboardFactory = std::function<std::unique_ptr<ClipboardService>()>;
void RegisterDisplayClipboard(ClipboardFactory factory);

// What the kept clipboard holds.
struct ClipboardContents {
    enum Kind { Empty, Picture, Metafiles, Text } kind = Empty;
    std::string text;
    std::shared_ptr<RecordingDc> picture;  // its Device() is the picture's size
    MetafilePicture metafiles;
};
const ClipboardContents& KeptClipboard();
void ClearKeptClipboard();

}  // namespace vh
