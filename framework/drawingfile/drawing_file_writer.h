#pragma once
// Writing the drawing of the current problem: page, scale, scroll position, view flags, fonts, axes,
// zoom, grid, texts, sketch lines, circles and arcs, pictures, custom label strings and custom colours.
namespace vh::framework {

class FileWriter;

// 1 when every line was written, 0 after the first that failed (the line writer has reported it).
// The caller releases the writer.
int WriteDrawingFile(vh::framework::FileWriter& file);

}  // namespace vh::framework
