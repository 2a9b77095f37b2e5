#pragma once
// What a program whose drawing file holds sections of its own adds to the shared reader: its sections,
// the label sizes of its FONTVIEW section, and what a failed read puts back.
#include <memory>
#include <string>
#include <string_view>

#include "framework/sketchtext/label_object.h"

namespace vh::framework {

// The lines of a drawing file being read, as a section of a program's own reads them.
class DrawingSectionInput {
  public:
    virtual ~DrawingSectionInput() = default;
    // The next line: false at the end of the file or on a read failure (the section then fails).
    virtual bool Require() = 0;
    // Hands the last line back once: the next Require reads it again.
    virtual void Unread() = 0;
    virtual const std::string& Line() const = 0;
    // The number of the last line read, counted from 1.
    virtual int LineNumber() const = 0;
    // The version the file names (2.0 before its FILEINFO section).
    virtual float Version() const = 0;
    // A record whose number or index lies outside its section: it is left out, and once the file has been
    // read the user is told how many there were, with the first one's line.
    virtual void Refuse(int lineNumber, const std::string& text) = 0;
};

enum class SectionRead { NotOwn, Read, Failed };

class DrawingFileExtension {
  public:
    virtual ~DrawingFileExtension() = default;
    // Before the first line: the program takes aside what its sections set.
    virtual void BeginRead() = 0;
    // After a failed read: what was taken aside is put back.
    virtual void RestoreRead() = 0;
    // A section of the program's own, or one it reads in its own way; asked before the shared sections.
    // `keyword` is the keyword line without its leading blanks.
    virtual SectionRead ReadSection(std::string_view keyword, DrawingSectionInput& in) = 0;
    // The label sizes line of a FONTVIEW section (versions above 3); false refuses the file (a size that
    // is no number, which a save would write back).
    virtual bool ReadFontSizes(const std::string& line) = 0;
    // The object of a text label of `kind` (not plain text) rebuilt from the text lines the file keeps for
    // it; none leaves the kinds to the shared reader (the project label; others are left out).
    virtual std::unique_ptr<LabelObject> MakeLabelObject(int kind, const std::string& saveText) {
        (void)kind;
        (void)saveText;
        return nullptr;
    }
    // Whether a picture is looked for at its path relative to the data file before its stored path.
    virtual bool PicturesByRelativePathFirst() const { return false; }
    // Whether the program's oldest drawing files began without a FILEINFO section: such a file is read as
    // version 2.0. Otherwise a file that does not begin with FILEINFO is no drawing file.
    virtual bool OldestFilesHaveNoFileInfo() const { return false; }
};

}  // namespace vh::framework
