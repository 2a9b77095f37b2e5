#pragma once
// The CONTOUR drawing file: beside the data file, under the data file's name with the program's own
// extension, it keeps what the engineer set up in the CONTOUR program and the data and result files do not
// hold: view flags, fonts, axes, zoom, the grid, sketch objects, custom colours and strings, pictures and,
// in the product's own sections, what its kind keeps beside them (contour levels and labels, vectors, flow
// paths). Without one, the DEFINE program's drawing file of the problem is read.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "contourcore/problem/result_settings.h"
#include "framework/drawingfile/drawing_file_extension.h"

namespace vh::framework {
class DrawingOutput;
class FileWriter;
class FileReader;
}  // namespace vh::framework

namespace vh::contourcore {

// What a drawing file is read as: the CONTOUR program's own file, or the DEFINE program's, whose view
// flags are not this program's.
enum class ResultDrawingKind { Define = 2, Contour = 3 };

// The sections of the drawing file that are the product's, with the versions their forms changed in:
// every CONTOUR program shares the others (FILEINFO, WINDOW, VIEW in the product's order, the FONTVIEW
// head, AXIS, ZOOM, GRID, the sketch sections, CUSTCOLORS, CUSTSTRINGS, IMAGE). Read through the shared
// reader, which asks for them before its own sections; the VIEW line is the shared code's.
class ResultDrawingSections : public vh::framework::DrawingFileExtension {
  public:
    // After VIEW, before FONTVIEW: the product's own settings of the view; none by default.
    virtual bool WriteAfterView(vh::framework::DrawingOutput&) { return true; }
    // The label sizes line of FONTVIEW.
    virtual bool WriteFontSizes(vh::framework::DrawingOutput& out) = 0;
    // After ZOOM: the contour levels and what the product keeps with them.
    virtual bool WriteAfterZoom(vh::framework::DrawingOutput& out) = 0;
    // After IMAGE, the last sections of the file.
    virtual bool WriteAfterPictures(vh::framework::DrawingOutput& out) = 0;
};

// The label sizes line of FONTVIEW: the sizes of `slots` (at most five), in their order. Read, the sizes a
// shorter line lacks keep theirs; false, with none changed, when one is not a finite number.
bool WriteLabelSizesLine(vh::framework::DrawingOutput& out, std::span<const ResultLabelSize> slots);
bool ReadLabelSizesLine(const std::string& line, std::span<const ResultLabelSize> slots);

// The data file's path with the text after its last period replaced by `extension` (".wn3"); empty when
// the file name has no period or begins with it.
std::string ResultDrawingFileName(std::string_view dataPath, std::string_view extension);

// Every section; 1, or 0 after the first line that could not be written.
int WriteResultDrawingFile(vh::framework::FileWriter& file);

// Reads a drawing file of the kind into the current problem, as the shared reader does (1, or 0 with the
// offending line in `line` and the drawing as it was).
int ReadResultDrawingFile(vh::framework::FileReader& file, ResultDrawingKind kind, std::string& line,
                          const std::string& name);

// File / Save: writes the drawing file of the current data file through a temporary file put in place
// once complete. 1, or 0 after "Cannot open file." or "Cannot write to disk."; the old file is untouched.
int SaveResultDrawingFile();

// Reads the CONTOUR drawing file of the current data file, or without one the DEFINE drawing file. 1 when
// one was read, 0 after the program's message with the offending line (the drawing as it was), -1 when
// there is neither.
int LoadResultDrawingFile();

// The CONTOUR drawing file at `path` read into the current problem. 1 when read; 0 after "Cannot read WN3
// file containing CONTOUR information." with the offending line (the drawing as it was); -1 when there is
// no file to open (nothing shown).
int LoadContourDrawingFileAt(const std::string& path);

// The DEFINE drawing file at `path`: with pageAndScaleOnly (beside a CONTOUR drawing file just read) only
// its page and scale, else everything but its view flags. 1 when read; 0 after the DEFINE drawing file's
// message with the offending line; -1 when there is no file to open (nothing shown).
int LoadDefineDrawingFileAt(const std::string& path, bool pageAndScaleOnly);

}  // namespace vh::contourcore
