/*
 * Scans a drawing file line by line and takes over its PAGE and ENGINEERING sections. Read looks
 * for the keywords, and ReadPage or ReadEngineering then consumes the lines that follow through
 * Require, which puts each into the caller's string, so the offending line is still there after a
 * failure. Values go straight into the page globals as they are read, so after a 0 these may be
 * partly replaced.
 */
#include "framework/drawingfile/page_scale_import.h"

#include <cstdio>
#include <string_view>

#include "framework/core/text_file.h"
#include "framework/drawingfile/drawing_file_lines.h"
#include "framework/page/page_state.h"

namespace vh::framework {

namespace {

class PageScaleReader {
  public:
    PageScaleReader(FileReader& file, std::string& line) : file_(file), line_(line) {}

    bool Read() {
        for (;;) {
            const int read = ReadFileLine(file_, line_);
            // A negative answer is a failed read; 0 is the end of the file, the one way to
            // succeed.
            if (read < 0) return false;
            if (read == 0) return true;
            const std::string_view text = TrimLeadingBlanks(std::string_view(line_));
            if (text.substr(0, 4) == "PAGE" && !ReadPage()) return false;
            if (text.substr(0, 11) == "ENGINEERING" && !ReadEngineering()) return false;
        }
    }

  private:
    // Within a section the end of the file also counts as failure, so a section cut short refuses
    // the file.
    bool Require() { return ReadFileLine(file_, line_) == 1; }

    // The page's numbers are single precision in this reader.
    bool ReadPair(double pair[2]) {
        float a = 0.0f, b = 0.0f;
        if (!Require() || std::sscanf(line_.c_str(), "%f %f", &a, &b) != 2) return false;
        pair[0] = a;
        pair[1] = b;
        return true;
    }

    // A page or scale that cannot be mapped refuses the import's drawing like a damaged one: page and
    // scale are then fitted to the mesh.
    bool ReadPage() {
        if (!Require() || !ParsePageUnitsLine(line_, g_pageUnits)) return false;
        return ReadPair(g_pageSize) && ReadPair(g_pageOrigin) &&
               IsMappablePage(g_pageUnits, g_pageSize, g_pageOrigin);
    }

    bool ReadEngineering() {
        if (!Require()) return false;
        if (!ParseEngineeringUnitsLine(line_, g_engineeringUnits)) return false;
        // Scanning with %f straight into the scales requires both to be float; they are checked
        // only once stored.
        return Require() && std::sscanf(line_.c_str(), "%f %f", &g_horizontalScale, &g_verticalScale) == 2 &&
               IsMappableScale(g_horizontalScale) && IsMappableScale(g_verticalScale);
    }

    FileReader& file_;
    std::string& line_;
};

}  // namespace

int ImportPageAndScale(FileReader& file, std::string& line) {
    return PageScaleReader(file, line).Read() ? 1 : 0;
}

}  // namespace vh::framework
