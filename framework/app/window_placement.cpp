/*
 * Turns the frame's placement into ten comma-separated numbers for the settings and back, and
 * checks or moves a rectangle so that it can be shown. Reading fetches the text and hands it to a
 * strict parser, which leaves the caller's placement untouched when it fails. The rectangle
 * helpers are separate steps that reading does not run, so a placement that parsed may still hold
 * a rectangle off the desktop.
 */
#include "framework/app/window_placement.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include "platform/base/format.h"
#include "platform/base/settings_store.h"
#include "platform/base/string_table.h"

namespace vh::framework {

namespace {

constexpr int kSectionGeneral = 1011;
constexpr int kValueWindowPos = 1013;
constexpr long kLargestCoordinate = 32767;

// One number of the list: digits with an optional sign, nothing else; the end is moved past it.
bool ReadNumber(const char*& at, long& value) {
    const char* start = at;
    if (*at == '-' || *at == '+') ++at;
    // On its own strtol would skip blanks and give 0 for text without digits; asking for a digit
    // here refuses a lone sign and an empty field.
    if (*at < '0' || *at > '9') return false;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    value = std::strtol(start, &end, 10);
    if (errno == ERANGE || value < std::numeric_limits<int>::min() ||
        value > static_cast<long>(std::numeric_limits<unsigned>::max()))
        return false;
    at = end;
    return true;
}

}  // namespace

std::string FormatWindowPlacement(const WindowPlacement& p) {
    return vh::Format("%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", p.flags, p.showCommand, p.minPosition.x,
                      p.minPosition.y, p.maxPosition.x, p.maxPosition.y, p.normal.left, p.normal.top,
                      p.normal.right, p.normal.bottom);
}

bool ParseWindowPlacement(const std::string& text, WindowPlacement& placement) {
    long v[10] = {};
    const char* at = text.c_str();
    for (int i = 0; i < 10; ++i) {
        while (*at == ' ') ++at;
        if (!ReadNumber(at, v[i])) return false;
        while (*at == ' ') ++at;
        if (i < 9 && *at++ != ',') return false;
    }
    if (*at != '\0') return false;
    // The eight coordinates must fit an int, or the casts below would change them; flags and show
    // command are unsigned and need only not be negative.
    for (int i = 2; i < 10; ++i) {
        if (v[i] > std::numeric_limits<int>::max()) return false;
    }
    if (v[0] < 0 || v[1] < 0) return false;
    placement.flags = static_cast<unsigned>(v[0]);
    placement.showCommand = static_cast<unsigned>(v[1]);
    placement.minPosition = {static_cast<int>(v[2]), static_cast<int>(v[3])};
    placement.maxPosition = {static_cast<int>(v[4]), static_cast<int>(v[5])};
    placement.normal = {static_cast<int>(v[6]), static_cast<int>(v[7]), static_cast<int>(v[8]),
                        static_cast<int>(v[9])};
    return true;
}

bool ReadWindowPlacement(WindowPlacement& placement) {
    std::string text =
        vh::GetProfileString(vh::LoadResString(kSectionGeneral), vh::LoadResString(kValueWindowPos), "");
    if (text.empty()) return false;
    return ParseWindowPlacement(text, placement);
}

void SaveWindowPlacement(const WindowPlacement& placement) {
    vh::WriteProfileString(vh::LoadResString(kSectionGeneral), vh::LoadResString(kValueWindowPos),
                           FormatWindowPlacement(placement));
}

bool IsUsableWindowRect(const vh::Rect& r) {
    auto inRange = [](long v) { return v >= -kLargestCoordinate && v <= kLargestCoordinate; };
    return inRange(r.left) && inRange(r.top) && inRange(r.right) && inRange(r.bottom) && r.right > r.left &&
           r.bottom > r.top;
}

vh::Rect KeepOnDesktop(const vh::Rect& r, const vh::Rect& desktop) {
    // The size is cut first, so that the upper bound of each clamp is not below its lower one. A
    // rectangle 1000 wide at left 1500, on a desktop from 0 to 1920, moves to left 920.
    const int width = std::min(r.Width(), desktop.Width());
    const int height = std::min(r.Height(), desktop.Height());
    const int left = std::clamp(r.left, desktop.left, desktop.right - width);
    const int top = std::clamp(r.top, desktop.top, desktop.bottom - height);
    return vh::Rect{left, top, left + width, top + height};
}

}  // namespace vh::framework
