#include "contourcore/drawingfile/result_drawing_open.h"

#include <cstdint>

#include "contourcore/drawingfile/result_drawing_file.h"
#include "framework/core/messages.h"
#include "platform/base/message_box.h"
#include "platform/base/paths.h"
#include "platform/base/string_table.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

constexpr int kDefineDrawingMissingMessage = 1380;
constexpr int kOpenDrawingCaption = 1124;

}  // namespace

std::string ExistingDrawingPath(const std::string& name) {
    return name.empty() ? std::string() : vh::FindExistingPath(name);
}

void ShowDefineDrawingMissing() {
    vh::MessageBeep();
    vh::ShowMessageBox(MessageOwner(), vh::LoadResString(kDefineDrawingMissingMessage),
                       vh::LoadResString(kOpenDrawingCaption), MB_OK | MB_ICONASTERISK);
}

int ReadResultDrawingFiles(std::string ownPath, std::string definePath, const std::function<bool()>& reset) {
    for (;;) {
        bool ownRead = false;
        if (!ownPath.empty()) {
            const int read = LoadContourDrawingFileAt(ownPath);
            if (read == 0) {
                if (!reset()) return -1;
                ownPath.clear();
                continue;
            }
            ownRead = read == 1;
        }
        if (definePath.empty()) return 0;
        const int read = LoadDefineDrawingFileAt(definePath, ownRead);
        if (read == 1) return 1;
        if (read < 0) {
            ShowDefineDrawingMissing();
            return 0;
        }
        if (!reset()) return -1;
        definePath.clear();
    }
}

}  // namespace vh::contourcore
