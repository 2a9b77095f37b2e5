/*
 * Turns the drawing held in the framework's globals into lines of text, one section after another,
 * each opened by its keyword line. WriteDrawingFile wraps the file in a DrawingOutput and passes
 * it to the section writers, which are chained with && so that the first line that fails stops the
 * later ones. FILEINFO goes first because the reader refuses a file that begins otherwise. Lists
 * put a number on their keyword line: the highest record number for texts and sketch objects, a
 * count for pictures and label strings.
 */
#include "framework/drawingfile/drawing_file_writer.h"

#include <cstdarg>
#include <new>
#include <string>
#include <vector>

#include "framework/axes/axis_settings.h"
#include "framework/core/data_file_path.h"
#include "framework/core/text_file.h"
#include "framework/defaults/custom_colours.h"
#include "framework/defaults/view_fonts.h"
#include "framework/drawingfile/drawing_file_lines.h"
#include "framework/drawingfile/drawing_file_output.h"
#include "framework/drawingfile/drawing_view_flags.h"
#include "framework/labels/custom_label_strings.h"
#include "framework/page/page_state.h"
#include "framework/pictures/picture_list.h"
#include "framework/pictures/relative_paths.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/split_lines.h"
#include "framework/sketchtext/text_label.h"
#include "platform/base/format.h"
#include "platform/base/text_characters.h"

namespace vh::framework {

namespace {

// Other units give an empty word, so the section keeps its units line, only blank.
const char* PageUnitsWord(int units) {
    switch (units) {
        case kPageUnitsMillimetres:
            return "MM";
        case kPageUnitsInches:
            return "IN";
        default:
            return "";
    }
}

// The index units - 1 relies on the unit constants counting up from 1 in the order of these words;
// a number outside them gives an empty word.
const char* EngineeringUnitsWord(int units) {
    static const char* const kWords[] = {"M", "CM", "MM", "FT", "IN"};
    return units >= kUnitsMetres && units <= kUnitsInches ? kWords[units - 1] : "";
}

}  // namespace

// Formats into text_, which the next call overwrites, and sends the result through PutText, so one
// Put makes one line of the file.
bool DrawingOutput::Put(const char* format, ...) {
    va_list args;
    va_start(args, format);
    text_ = vh::FormatV(format, args);
    va_end(args);
    return PutText(text_);
}

// Any answer of WriteFileLine but 1 becomes false, which ends the && chains of the section
// writers.
bool DrawingOutput::PutText(std::string_view text) {
    return WriteFileLine(file_, text) == 1;
}

bool WriteFileInfoSection(DrawingOutput& out) {
    return out.PutText("FILEINFO") &&
           out.Put("%s %#2.2f", DrawingProductWord().c_str(), DrawingFileVersion());
}

// Stops after the page size; WriteSettings must add the origin as the very next line, where
// ReadPage of the import expects it. The format %+12.4e keeps five significant digits: 297.126 is
// saved as +2.9713e+02.
bool WritePageHead(DrawingOutput& out) {
    return out.PutText("PAGE") && out.PutText(PageUnitsWord(g_pageUnits)) &&
           out.Put("%+12.4e %+12.4e", g_pageSize[0], g_pageSize[1]);
}

bool WriteEngineeringSection(DrawingOutput& out) {
    return out.PutText("ENGINEERING") && out.PutText(EngineeringUnitsWord(g_engineeringUnits)) &&
           out.Put("%+12.4e %+12.4e", g_horizontalScale, g_verticalScale);
}

bool WriteWindowSection(DrawingOutput& out) {
    return out.PutText("WINDOW") && out.Put("%5d %5d", ScrollPositionToKeep(0), ScrollPositionToKeep(1));
}

bool WriteViewSection(DrawingOutput& out) {
    const DrawingViewFlags& flags = ViewFlagsOfDrawingFile();
    std::string line;
    // Counts from 1 because slot 0 is unused, and only the first flag goes without a blank before
    // it: flags 1, 0, 1 give "1 0 1".
    for (int flag = 1; flag <= flags.count; ++flag)
        line += vh::Format(flag == 1 ? "%1d" : " %1d", flags.flags[flag]);
    return out.PutText("VIEW") && out.PutText(line);
}

// Leaves out the three font sizes, which WriteSettings writes as the line after this head.
bool WriteFontViewHead(DrawingOutput& out) {
    const vh::LogFont& font = g_textFont;
    return out.PutText("FONTVIEW") && out.PutText(font.faceName) &&
           out.Put("%5d %3d %3d %3d", font.weight, font.italic, font.charSet, font.pitchAndFamily);
}

bool WriteAxisSection(DrawingOutput& out) {
    const AxisSettings& axes = g_axisSettings;
    // An empty title still takes its line, so the increments and limits stay on the fifth line of
    // the section.
    return out.PutText("AXIS") &&
           out.Put("%3d %3d %3d %3d %3d", axes.leftAxis, axes.rightAxis, axes.topAxis, axes.bottomAxis,
                   axes.axisNumbers) &&
           out.PutText(axes.xTitle) && out.PutText(axes.yTitle) &&
           out.Put("%5d %5d %+12.4e %+12.4e %+12.4e %+12.4e", axes.xIncrements, axes.yIncrements, axes.xMin,
                   axes.xMax, axes.yMax, axes.yMin);
}

bool WriteZoomSection(DrawingOutput& out) {
    return out.PutText("ZOOM") && out.Put("%+12.4e", g_zoom);
}

bool WriteGridSection(DrawingOutput& out) {
    return out.PutText("GRID") &&
           out.Put("%3d %3d %+12.4e %+12.4e", g_gridShown, g_gridSnap, g_gridSpacing[0], g_gridSpacing[1]);
}

namespace {

// The origin and the font sizes stand apart here because the two head writers end before them.
// Each must directly follow its head, and && keeps this order from left to right.
bool WriteSettings(DrawingOutput& out) {
    return WriteFileInfoSection(out) && WritePageHead(out) &&
           out.Put("%+12.4e %+12.4e", g_pageOrigin[0], g_pageOrigin[1]) && WriteEngineeringSection(out) &&
           WriteWindowSection(out) && WriteViewSection(out) && WriteFontViewHead(out) &&
           out.Put("%+12.4e %+12.4e %+12.4e", g_fontSizes[0], g_fontSizes[1], g_fontSizes[2]) &&
           WriteAxisSection(out) && WriteZoomSection(out) && WriteGridSection(out);
}

}  // namespace

bool WriteTextSection(DrawingOutput& out) {
    // The heading holds the highest number, not how many records follow, since unused slots are
    // skipped below: labels 1, 2 and 5 give 5 and three records.
    if (!out.Put("%-10s%5d", "TEXT", HighestNumberInUse(g_textLabels))) return false;
    for (TextLabel& label : g_textLabels.Slots()) {
        if (label.number == 0) continue;
        // A kind without its object cannot be saved as that object: its own text stands instead.
        const int kind = label.labelObject ? label.kind : kPlainTextKind;
        // Split before the record's first line is written, because that line already states how
        // many text lines follow the face name and font lines.
        const std::vector<std::string> lines = SplitTextLines(TextLabelSaveText(label));
        const vh::LogFont& f = label.font;
        if (!out.Put("%5d %+12.4e %+12.4e %+12.4e %5d %5d %5d %5d", label.number, label.x, label.y,
                     label.size, f.orientation, f.weight, static_cast<int>(lines.size()), kind) ||
            !out.PutText(f.faceName) || !out.Put("%3d %3d %3d", f.italic, f.charSet, f.pitchAndFamily))
            return false;
        for (const std::string& line : lines) {
            // Cutting a line that is too long loses its end but leaves the number of lines as
            // announced.
            if (!out.PutText(TruncateToCharacters(line, kTextLineMaxChars))) return false;
        }
    }
    return true;
}

// Each of the three headings is written even when its table has no records. As with texts, slots
// numbered 0 are skipped and the heading gives the highest number in use.
bool WriteSketchSections(DrawingOutput& out) {
    if (!out.Put("%-10s%5d", "LINE", HighestNumberInUse(g_sketchLines))) return false;
    for (const SketchLine& l : g_sketchLines.Slots()) {
        if (l.number != 0 &&
            !out.Put("%5d %+12.4e %+12.4e %+12.4e %+12.4e", l.number, l.x1, l.y1, l.x2, l.y2))
            return false;
    }
    if (!out.Put("%-10s%5d", "CIRCLE", HighestNumberInUse(g_sketchCircles))) return false;
    for (const SketchCircle& c : g_sketchCircles.Slots()) {
        if (c.number != 0 && !out.Put("%5d %+12.4e %+12.4e %+12.4e %+12.4e", c.number, c.centreX, c.centreY,
                                      c.pointX, c.pointY))
            return false;
    }
    if (!out.Put("%-10s%5d", "ARC", HighestNumberInUse(g_sketchArcs))) return false;
    for (const SketchArc& a : g_sketchArcs.Slots()) {
        if (a.number != 0 && !out.Put("%5d %+12.4e %+12.4e %+12.4e %+12.4e %+12.4e %+12.4e", a.number,
                                      a.centreX, a.centreY, a.x1, a.y1, a.x2, a.y2))
            return false;
    }
    return true;
}

// Front-most first.
bool WritePictureSection(DrawingOutput& out) {
    if (!out.Put("%-10s%5d", "IMAGE", static_cast<int>(g_pictures.size()))) return false;
    // Runs backwards because the list keeps the front-most picture last: A, B, C is written as C,
    // B, A.
    for (auto p = g_pictures.rbegin(); p != g_pictures.rend(); ++p) {
        // A marker's whole record is the word OBJECT, yet it counts in the heading: two pictures
        // and one marker give 3.
        if (p->IsMarker()) {
            if (!out.PutText("OBJECT")) return false;
            continue;
        }
        // Each picture has two path lines, the name as kept and the same made relative to
        // g_dataFilePath, so that path must be current when saving.
        if (!out.PutText(p->fileName) || !out.PutText(MakeRelativePath(g_dataFilePath, p->fileName)) ||
            !out.Put("%+12.4e %+12.4e %+12.4e %+12.4e", p->x1, p->y1, p->x2, p->y2))
            return false;
    }
    return true;
}

bool WriteCustomStringsSection(DrawingOutput& out) {
    const std::string& block = g_customLabelStrings.FormatSection();
    int lines = 0;
    for (const char c : block) {
        // Counts line ends, so text after the last one would not be included in the announced
        // number.
        if (c == '\n') ++lines;
    }
    // The block's own line ends and the writer's one leave an empty line behind it.
    return out.Put("%-11s %5d", "CUSTSTRINGS", lines) && out.PutText(block);
}

// This heading carries no count, unlike those of the lists: one line follows for each entry of
// g_customColours, and a reader has to know how many there are.
bool WriteCustomColoursSection(DrawingOutput& out) {
    if (!out.Put("%-10s", "CUSTCOLORS")) return false;
    for (const std::uint32_t c : g_customColours) {
        if (!out.Put(" %5d %5d %5d", RedOf(c), GreenOf(c), BlueOf(c))) return false;
    }
    return true;
}

int WriteDrawingFile(FileWriter& file) {
    try {
        DrawingOutput out(file);
        return WriteSettings(out) && WriteTextSection(out) && WriteSketchSections(out) &&
                       WritePictureSection(out) && WriteCustomStringsSection(out) &&
                       WriteCustomColoursSection(out)
                   ? 1
                   : 0;
    } catch (const std::bad_alloc&) {
        // Building the strings can run out of memory midway; lines already handed to the writer
        // are not taken back.
        ReportNotEnoughMemory();
        return 0;
    }
}

}  // namespace vh::framework
