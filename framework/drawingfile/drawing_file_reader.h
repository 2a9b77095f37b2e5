#pragma once
// Reading a drawing file into the current problem, which the caller has just reset. The file begins with
// its FILEINFO section; the others may come in any order; lines that start no section are passed over and
// told; a file of an older version reads too.
#include <string>

namespace vh::framework {

class FileReader;
class DrawingFileExtension;

// 1 at the end of the file. 0 when a line cannot be read or a section's data does not match: `line` then
// holds the offending line and the drawing is exactly what it was before the call (memory failures are
// reported here). Pictures that cannot be found are asked for; pictures of an unknown kind or that
// cannot be read are left out with a message naming them. Records numbered 0, texts of a kind this
// program lacks and page, scale, zoom or axis values that cannot be mapped are left out of a drawing that
// reads, and the user is told once, with the file's `name` and the first such line. A program with
// sections of its own passes an `extension`: its sections are read too, and a record numbered outside
// its section is left out alone (told likewise) where it would otherwise refuse the file. A file that does
// not begin with FILEINFO is no drawing file, and a number that is not finite where the drawing takes a
// value refuses the file on its line. `leftOut`, when given, tells whether anything of a drawing that read
// was left out: a save would write the drawing without it.
int ReadDrawingFile(vh::framework::FileReader& file, std::string& line, const std::string& name,
                    DrawingFileExtension* extension = nullptr, bool* leftOut = nullptr);

// The settings of another problem's drawing file alone, for a problem that takes its mesh from that problem:
// page, scale, window, axes, zoom, grid, custom label strings and colours. Its view flags, fonts, texts,
// sketch objects and pictures are read past (their pictures not looked for), and those of the current
// drawing stay. 1 at the end of the file, 0 as ReadDrawingFile (the drawing then exactly as it was);
// values that cannot be mapped are left out and told, with the file's `name`.
int ReadDrawingFileSettings(vh::framework::FileReader& file, std::string& line, const std::string& name);

}  // namespace vh::framework
