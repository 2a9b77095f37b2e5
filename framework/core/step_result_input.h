#pragma once
// The per-step result files a solver leaves for its CONTOUR program, read the way the display reads them:
// four title lines, the step line with the elapsed time, header lines through a rule whose first non-blank
// character is '=', then the rows. Each product describes its own rows beside its writers; what every
// product's display reads alike (the frame and the flux-section totals) is here.
#include <span>
#include <string>

#include "framework/core/line_input.h"

namespace vh::framework {

// Malformed with an empty failing line: the file ended before it held anything to show.
enum class ResultFileRead { Read, CannotOpen, Malformed, OutOfMemory };

// One result file read line by line, lines cut to what the display takes.
class StepResultInput {
  public:
    StepResultInput();
    // Lines of at most `lineChars` characters, for a product whose rows run longer than the field
    // products' (a longer row would lose its last value).
    explicit StepResultInput(int lineChars);
    // Failures told in the running program's own texts rather than the display's: for a solver that reads
    // the result files of the solver it is coupled with.
    struct ProgramTexts {};
    explicit StepResultInput(ProgramTexts);
    bool Open(const std::string& path);
    // Skips four title lines and takes the elapsed time from the step line. False when the file ends first
    // or the line holds no time.
    bool ReadStepLine(float& elapsedTime);
    // Skips lines through the first that begins, after its leading blanks, with '='. False when the file
    // ends first.
    bool SkipThroughRule();
    // The line before the rule: the table's column titles, which tell the kind of the file.
    const std::string& Titles() const { return titles_; }
    // 1 a line was read, 0 end of file, -1 read failure.
    int Next() { return in_.Next(); }
    const char* Line() const { return in_.Line(); }
    // Whether the last line read ended with its line end (the file was not cut off inside it).
    bool LastLineEnded() const { return in_.LastLineEnded(); }

  private:
    LineInput in_;
    std::string titles_;
};

// The flux file's section totals, one per flux section of the table (section number - 1): after the rule,
// each summary line names its section and holds the total as its fourth word, or, in a line with an '=',
// from its 28th character on. The next rule ends the summaries. Every section of the table is named once
// with a finite total; a section outside the table, a line that names none (but the column titles over
// the rule), a total that cannot be read, or a file that ends before the rule or inside its last line is
// refused with its line (the rule when a section is missing).
ResultFileRead ReadFluxSectionTotals(const std::string& path, std::span<float> totals,
                                     std::string& failedLine);

// The name of a step's file of kind `letter` beside its nodal file: the extension's first letter replaced,
// the step's digits (or "in") after it kept: "dam.h03" gives "dam.v03", "dam.hin" "dam.vin". The extension
// is looked for in the file name only. False when the file name has none.
bool StepFileBeside(const std::string& nodalPath, char letter, std::string& name);

}  // namespace vh::framework
