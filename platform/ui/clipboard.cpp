#include "platform/ui/clipboard.h"

#include <iostream>
#include <string_view>

#include "platform/gdi/emf_reader.h"
#include "platform/ui/backend.h"

namespace vh {
namespace {

ClipboardContents g_kept;
ClipboardFactory g_displayFactory;
std::unique_ptr<ClipboardService> g_displayClipboard;

class KeptClipboardService : public ClipboardService {
  public:
    bool PutPicture(int width, int height, const std::function<void(DeviceContext&)>& draw) override {
        if (width <= 0 || height <= 0) return false;
        auto picture = std::make_shared<RecordingDc>(DeviceInfo{width, height, 96, 96});
        draw(*picture);
        g_kept = ClipboardContents{ClipboardContents::Picture, {}, std::move(picture), {}};
        std::cout << "clipboard: picture" << std::endl;
        return true;
    }
    bool PutMetafiles(const MetafilePicture& metafiles) override {
        EnhancedMetafileInfo info;
        std::string fault;
        if (!ReadEnhancedMetafile(metafiles.enhanced, info, fault)) return false;
        g_kept = ClipboardContents{ClipboardContents::Metafiles, {}, nullptr, metafiles};
        std::cout << "clipboard: metafiles" << std::endl;
        return true;
    }
    bool PutText(const std::string& text) override {
        g_kept = ClipboardContents{ClipboardContents::Text, text, nullptr, {}};
        std::cout << "clipboard: text" << std::endl;
        return true;
    }
};

}  // namespace

ClipboardService& ActiveClipboard() {
    if (g_displayFactory && std::string_view(ActiveBackend().Name()) != "headless") {
        if (!g_displayClipboard) g_displayClipboard = g_displayFactory();
        if (g_displayClipboard) return *g_displayClipboard;
    }
    static KeptClipboardService kept;
    return kept;
}

void RegisterDisplayClipboard(ClipboardFactory factory) {
    g_displayFactory = std::move(factory);
    g_displayClipboard.reset();
}

const ClipboardContents& KeptClipboard() {
    return g_kept;
}

void ClearKeptClipboard() {
    g_kept = ClipboardContents{};
}

}  // namespace vh
