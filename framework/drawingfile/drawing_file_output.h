#pragma once
// The sections every drawing file shares, written one at a time, so that a program whose drawing file
// keeps them in an order of its own, between sections of its own, writes them as every other program does.
#include <string>
#include <string_view>

namespace vh::framework {

class FileWriter;

// One line after another; the first failure ends the file (the line writer has reported it).
class DrawingOutput {
  public:
    explicit DrawingOutput(FileWriter& file) : file_(file) {}

    bool Put(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool PutText(std::string_view text);

  private:
    FileWriter& file_;
    std::string text_;
};

// "FILEINFO" with the product word and version.
bool WriteFileInfoSection(DrawingOutput& out);
// "PAGE", the page units and the page size; the origin line that follows is the program's.
bool WritePageHead(DrawingOutput& out);
// "ENGINEERING" with the engineering units and the two scales.
bool WriteEngineeringSection(DrawingOutput& out);
// "WINDOW" with the scroll position.
bool WriteWindowSection(DrawingOutput& out);
// "VIEW" with the program's view flags.
bool WriteViewSection(DrawingOutput& out);
// "FONTVIEW", the face and the style line; the sizes line that follows is the program's.
bool WriteFontViewHead(DrawingOutput& out);
bool WriteAxisSection(DrawingOutput& out);
bool WriteZoomSection(DrawingOutput& out);
bool WriteGridSection(DrawingOutput& out);
bool WriteTextSection(DrawingOutput& out);
// "LINE", "CIRCLE" and "ARC".
bool WriteSketchSections(DrawingOutput& out);
bool WritePictureSection(DrawingOutput& out);
bool WriteCustomStringsSection(DrawingOutput& out);
bool WriteCustomColoursSection(DrawingOutput& out);

}  // namespace vh::framework
