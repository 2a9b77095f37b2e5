#pragma once
// The lines of a data file as a product's reader takes them, whichever input the program opened the file
// through: the reader asks only for the next line and whether the last one ended.
#include "framework/core/data_file_input.h"
#include "framework/core/line_input.h"

namespace vh::framework {

class DataFileLines {
  public:
    virtual ~DataFileLines() = default;
    // 1 a line was read, 0 the end of the file, -1 a read failure (told by the line reader).
    virtual int Next() = 0;
    // The last line read, without its line end.
    virtual const char* Line() const = 0;
    // Whether the last line read ended with its line end (the file was not cut off inside it).
    virtual bool LastLineEnded() const = 0;
};

// The lines of a file opened through the shared line input.
class LineInputLines : public DataFileLines {
  public:
    explicit LineInputLines(LineInput& in) : in_(in) {}
    int Next() override { return in_.Next(); }
    const char* Line() const override { return in_.Line(); }
    bool LastLineEnded() const override { return in_.LastLineEnded(); }

  private:
    LineInput& in_;
};

// The lines of a file opened by a DEFINE program's open chain.
class DataFileInputLines : public DataFileLines {
  public:
    explicit DataFileInputLines(DataFileInput& in) : in_(in) {}
    int Next() override { return in_.Next(); }
    const char* Line() const override { return in_.c_str(); }
    bool LastLineEnded() const override { return in_.LastLineEnded(); }

  private:
    DataFileInput& in_;
};

}  // namespace vh::framework
