/*
 * Shows a help page as plain text in a dialog. HelpPageText reads the installed page and strips
 * its markup, or falls back to the no-page message; ShowHelpInViewer puts that text into the
 * dialog and reports whether the dialog ran.
 */
#include "framework/app/help_viewer.h"

#include <fstream>
#include <iterator>

#include "framework/app/app_windows.h"
#include "framework/core/messages.h"
#include "platform/base/string_table.h"
#include "platform/ui/dialog.h"

namespace vh::framework {

namespace {

// Pages are small; anything beyond this is not shown.
constexpr std::streamsize kLargestPage = 256 * 1024;

struct Entity {
    const char* name;
    char text;
};
constexpr Entity kEntities[] = {
    {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&nbsp;", ' '}};

// The page's text: tags dropped, the common entities written as their characters.
std::string WithoutMarkup(const std::string& page) {
    std::string out;
    out.reserve(page.size());
    bool inTag = false;
    for (size_t i = 0; i < page.size(); ++i) {
        const char c = page[i];
        if (inTag) {
            inTag = c != '>';
            continue;
        }
        if (c == '<') {
            inTag = true;
            continue;
        }
        if (c == '&') {
            bool replaced = false;
            for (const Entity& e : kEntities) {
                if (page.compare(i, std::char_traits<char>::length(e.name), e.name) == 0) {
                    out += e.text;
                    // One less than the entity's length, because the loop's own step moves past
                    // the last character.
                    i += std::char_traits<char>::length(e.name) - 1;
                    replaced = true;
                    break;
                }
            }
            if (replaced) continue;
        }
        out += c;
    }
    return out;
}

}  // namespace

std::string HelpPageText(const HelpRequest& request) {
    if (request.pageInstalled) {
        std::ifstream in(request.page, std::ios::binary);
        // A page that was found but cannot be opened falls through to the no-page message.
        if (in) {
            std::string page(static_cast<size_t>(kLargestPage), '\0');
            in.read(page.data(), kLargestPage);
            // A page shorter than the buffer ends the read early; the count of bytes read cuts off
            // the unused zeros.
            page.resize(static_cast<size_t>(in.gcount()));
            return WithoutMarkup(page);
        }
    }
    // The topic by the name the user sees, never by its number.
    return NoHelpPageText(request.topic);
}

bool ShowHelpInViewer(const HelpRequest& request) {
    // Nothing stays open between requests, so quitting succeeds without a dialog.
    if (request.command == kHelpQuit) return true;
    const std::string text = HelpPageText(request);
    const int result = vh::DialogBoxParam(
        kHelpViewerDialog, g_frameWindow,
        [&text](vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) -> vh::LRESULT {
            if (message == WM_INITDIALOG) {
                vh::SetDlgItemText(&dialog, kHelpViewerText, text);
                return 1;
            }
            if (message == WM_COMMAND && (vh::LOWORD(wParam) == IDOK || vh::LOWORD(wParam) == IDCANCEL)) {
                // OK and Cancel both end with IDOK, which keeps -1 free to mean that the dialog
                // could not be shown.
                vh::EndDialog(&dialog, IDOK);
                return 1;
            }
            return 0;
        });
    return result != -1;
}

}  // namespace vh::framework
