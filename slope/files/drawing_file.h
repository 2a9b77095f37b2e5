#pragma once
// The slope DEFINE program's drawing file (.br2) beside the data file: page, scale, scroll position, the
// sixteen view flags, fonts, axes, zoom, grid, texts with their labels, sketch lines, circles and arcs, the
// user's label captions, pictures and custom colours, in the slope program's order. The sections are the
// shared drawing file's; the view flags are those installed for the drawing file (SlopeDrawingFileViewFlags).
#include <memory>
#include <string>
#include <vector>

namespace vh::framework {
class FileReader;
class FileWriter;
}  // namespace vh::framework

namespace vh::slope {

struct SoilLabelProgram;

// The string ids of the captions a user may rename, by their position in the drawing file's CUSTSTRINGS
// lines (0: a position without one).
const std::vector<unsigned>& SlopeCustomisableLabelIds();

// 1 when every line was written, 0 after the first that failed (reported). The caller releases the writer.
int WriteSlopeDrawingFile(vh::framework::FileWriter& file);

// Reads a drawing file into the current drawing. 1 at its end; 0 with the offending line in `line` and
// the drawing as it was. Records numbered outside their section and pictures that cannot be read are left
// out, the rest kept, and the user told once; labels keep their save text, soil labels are made for
// `soilLabels`.
int ReadSlopeDrawingFile(vh::framework::FileReader& file, std::string& line, const std::string& name,
                         std::shared_ptr<const SoilLabelProgram> soilLabels);

// Writes the drawing file of the data file: its name is the data file's with the last character made the
// drawing file's ('2'). A data file whose name already ends so would be its own drawing file: refused with
// a message, nothing written. 1, or 0 after a message.
int SaveSlopeDrawingFile(const std::string& dataPath);

// Reads the drawing file of the data file: 1; 0 after "Cannot read file.  Line:" with the line (the
// drawing as it was); -1 when there is none to read, the data file itself never taken for it. Its soil
// labels are made for `soilLabels`.
int LoadSlopeDrawingFile(const std::string& dataPath, std::shared_ptr<const SoilLabelProgram> soilLabels);

}  // namespace vh::slope
