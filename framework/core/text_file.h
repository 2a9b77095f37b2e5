#pragma once
// The line writer and reader of every text file of the suite: CR LF line ends and code page 437 on disk,
// UTF-8 in memory. Each open file has its own writer or reader object, so a calculation thread and the
// interface thread can each work on their own file.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vh::framework {

// Buffer sizes and message ids of the kind of program that is running.
struct TextFileProfile {
    int blockSize;       // output buffer and input block, bytes
    int flushThreshold;  // a line fits while its length < threshold - buffered length
    int readSize;        // bytes requested per read
    int memoryMessageId;
    int writeMessageId;
    int readMessageId;
};

// Sizes 1450/1396/1400 in DEFINE and CONTOUR programs, 1050/996/1000 in SOLVE programs; then the ids of
// the memory, write and read messages.
extern const TextFileProfile kDefineTextFiles;  // 1869/1865/1036
// The CONTOUR programs' readers: the same messages, whose texts every CONTOUR program's table holds under
// the ids the DEFINE programs use (the shared framework table gives its other ids of these texts, 1042 and
// 1109, to the Export dialog's title and the print counter's " of ").
extern const TextFileProfile kContourTextFiles;         // 1869/1865/1036
extern const TextFileProfile kSolveTextFiles;           // seepage and thermal SOLVE: 1138/1192/1020
extern const TextFileProfile kStressSolveTextFiles;     // 2215/2313/2032
extern const TextFileProfile kTransportSolveTextFiles;  // 550/546/495
extern const TextFileProfile kSlopeSolveTextFiles;      // 1551/1546/1545

void SetTextFileProfile(const TextFileProfile& profile);
const TextFileProfile& ActiveTextFileProfile();

// Writes to an open POSIX file descriptor it does not own. Given the file's name, its write message names
// the file as well.
class FileWriter {
  public:
    explicit FileWriter(int fd, const TextFileProfile& profile = ActiveTextFileProfile());
    FileWriter(int fd, std::string_view name);
    ~FileWriter();  // releases (flushes) if the caller did not
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // The characters of the lines written so far that code page 437 has no place for: they went to the
    // file as '?'.
    std::size_t ReplacedCharacters() const { return replaced_; }

  private:
    friend int WriteFileLine(FileWriter&, std::string_view);
    friend int ReleaseFileWriter(FileWriter&);
    int fd_;
    TextFileProfile profile_;
    std::string name_;
    int WriteAll(std::string_view bytes);
    std::string buffer_;  // complete lines as they go to disk: code page 437, CR LF
    std::string line_;    // a line longer than the buffer, converted
    std::size_t replaced_ = 0;
};

// 1 written or buffered, -1 failure (already reported). Every byte must reach the disk.
int WriteFileLine(FileWriter& writer, std::string_view line);
// Writes what is buffered. 1 or -1 (reported).
int ReleaseFileWriter(FileWriter& writer);

// Reads from an open POSIX file descriptor it does not own.
class FileReader {
  public:
    explicit FileReader(int fd, const TextFileProfile& profile = ActiveTextFileProfile());
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

  private:
    friend int ReadFileLine(FileReader&, char*, int, int);
    friend int ReadFileLine(FileReader&, std::string&, int);
    friend void ReleaseFileReader(FileReader&);
    friend bool LastLineEnded(const FileReader&);
    int ReadLine(std::string& line, std::size_t limit, int reread);
    int FillBlock();
    int fd_;
    TextFileProfile profile_;
    std::string raw_;    // bytes as read
    std::string block_;  // current input block, converted to UTF-8
    std::size_t pos_ = 0;
    bool haveBlock_ = false;
    std::string line_;      // the line being collected
    std::string lastLine_;  // for rereading
    bool lastLineEnded_ = false;
};

// 1 a line was returned (cut to length-1 bytes), 0 end of file, -1 failure (already reported).
// With reread non-zero the last line is returned again without reading.
int ReadFileLine(FileReader& reader, char* buffer, int length, int reread);
// The same without a length limit.
int ReadFileLine(FileReader& reader, std::string& line, int reread = 0);
// Forgets the input block; the next read continues at the file's position.
void ReleaseFileReader(FileReader& reader);
// Whether the last line read ended with its line end. The line writer ends every line, so a file whose
// last line does not end was cut off inside it.
bool LastLineEnded(const FileReader& reader);

}  // namespace vh::framework
