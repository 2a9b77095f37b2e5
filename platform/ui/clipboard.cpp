/*
 * Keeps one clipboard content for runs without a display and picks which clipboard service a
 * caller gets. ActiveClipboard hands out the registered display service, built on first use, or
 * else the kept one. The kept service replaces g_kept as a whole on each successful put and logs
 * the result to standard output; KeptClipboard and ClearKeptClipboard read and empty the same
 * object.
 */
#include "platform/ui/clipboard.h"

#include <iostream>
#include <string_view>
#include <vector>

#include "platform/gdi/emf_reader.h"
#include "platform/ui/backend.h"

namespace vh {
namespace {

ClipboardContents g_kept;

// The text's lines, split at CR LF, LF CR, CR or LF; a line end at the very end starts no further line.
std::vector<std::string_view> TextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        std::size_t next = end + 1;
        // Two different characters in a row are one line end, two equal ones are two.
        // "a\r\nb\n\nc" thus gives "a", "b", an empty line and "c".
        if (next < text.size() && (text[next] == '\r' || text[next] == '\n') && text[next] != text[end])
            ++next;
        start = next;
    }
    return lines;
}
ClipboardFactory g_displayFactory;
std::unique_ptr<ClipboardService> g_displayClipboard;

class KeptClipboardService : public ClipboardService {
  public:
    bool PutPicture(int width, int height, const std::function<void(DeviceContext&)>& draw) override {
        if (width <= 0 || height <= 0) return false;
        // The drawing is recorded rather than rasterised, on a device of the requested size at 96
        // dpi; a size of zero or less was refused before g_kept is touched.
        auto picture = std::make_shared<RecordingDc>(DeviceInfo{width, height, 96, 96});
        draw(*picture);
        g_kept = ClipboardContents{ClipboardContents::Picture, {}, std::move(picture), {}};
        std::cout << "clipboard: picture" << std::endl;
        return true;
    }
    bool PutMetafiles(const MetafilePicture& metafiles) override {
        EnhancedMetafileInfo info;
        std::string fault;
        // Reading the enhanced metafile serves only as a check: info and fault are dropped, and a
        // refusal leaves the earlier contents in place.
        if (!ReadEnhancedMetafile(metafiles.enhanced, info, fault)) return false;
        g_kept = ClipboardContents{ClipboardContents::Metafiles, {}, nullptr, metafiles};
        std::cout << "clipboard: metafiles" << std::endl;
        return true;
    }
    bool PutText(const std::string& text) override {
        g_kept = ClipboardContents{ClipboardContents::Text, text, nullptr, {}};
        // The whole text follows, so that a run without a display can read what a user would paste.
        const std::vector<std::string_view> lines = TextLines(text);
        std::cout << "clipboard: text: " << lines.size() << (lines.size() == 1 ? " line" : " lines") << "\n";
        for (std::string_view line : lines) std::cout << line << "\n";
        std::cout << std::flush;
        return true;
    }
};

}  // namespace

ClipboardService& ActiveClipboard() {
    // Decided anew on each call, because the active backend can change. The name is wrapped in a
    // string_view so that characters are compared, not pointers. A factory that returns null falls
    // through to the kept clipboard and is asked again next time.
    if (g_displayFactory && std::string_view(ActiveBackend().Name()) != "headless") {
        if (!g_displayClipboard) g_displayClipboard = g_displayFactory();
        if (g_displayClipboard) return *g_displayClipboard;
    }
    static KeptClipboardService kept;
    return kept;
}

void RegisterDisplayClipboard(ClipboardFactory factory) {
    g_displayFactory = std::move(factory);
    // The service built by the previous factory goes, so the next ActiveClipboard call builds from
    // the new one; references to the old service end here.
    g_displayClipboard.reset();
}

const ClipboardContents& KeptClipboard() {
    return g_kept;
}

void ClearKeptClipboard() {
    g_kept = ClipboardContents{};
}

}  // namespace vh
