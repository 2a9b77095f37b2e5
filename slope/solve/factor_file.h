#pragma once
// The factor-of-safety file (.fac): the title block, the table head, the rows of every trial surface, the
// summary of the minimum factors and the termination line, written line by line through the shared line
// writer. The slope CONTOUR program's reader of this file follows the same layout.
#include <string>
#include <string_view>

#include "framework/core/text_file.h"
#include "slope/solve/factor_methods.h"

namespace vh::slope {

constexpr int kFactorFileWriteError = 1800;
constexpr int kFiniteElementMethod = 8;

// The text of the rows of the factor-of-safety table, without the line end. The columns the rows of one
// surface share are formatted once. Each view holds until the next call.
class FactorRowText {
  public:
    // " %3d%11.3f%11.3f%11.3f%6d%11.4f%11.3f%11.3f"
    std::string_view Row(const FactorRow& row);
    // "%3d%11.3f%11.3f%11.3f       %11.3f"
    std::string_view FiniteElementRow(int slipNumber, const Point2& centre, float radius, float factor);

  private:
    char row_[192] = {};
    char line_[160] = {};
    int prefixLength_ = 0;
    int prefixSlip_ = 0;
    Point2 prefixCentre_;
    float prefixRadius_ = 0;
};

class FactorFileWriter final : public FactorRowSink {
  public:
    // `fd` stays the caller's; nothing is written before the first line. `path` names the file in the
    // message of a failed write.
    FactorFileWriter(int fd, SlopeMessageSink& messages, std::string path = {});

    // 1, or 0 after 1800 with the file's name and the cause (the line writer has told its own 1546 first).
    int WriteLine(std::string_view line);
    // " %3d%11.3f%11.3f%11.3f%6d%11.4f%11.3f%11.3f"
    int WriteRow(const FactorRow& row) override;
    // "%3d%11.3f%11.3f%11.3f       %11.3f"
    int WriteFiniteElementRow(const TrialSurface& surface, float factor);
    // A surface that was not analysed: `rows` rows of its code, iteration 0 and λ 0.
    int WriteCodeRows(const TrialSurface& surface, float code, int rows);
    // Writes what is buffered; 1 or 0 after 1800.
    int Flush();

  private:
    int Failed();
    vh::framework::FileWriter writer_;
    SlopeMessageSink& messages_;
    std::string path_;
    bool failed_ = false;
    FactorRowText text_;
};

// The four TITLE lines: title and comments up to 54 characters, date and time up to 14, leading blanks
// removed.
int WriteTitleBlock(FactorFileWriter& out, const SlopeSolverProblem& problem);

// The four lines of the table head.
int WriteTableHead(FactorFileWriter& out, const SlopeSolverProblem& problem, long long surfaces, int radii);

// The summary block: method by method, a heading and the centre, radius, factor and slip number of its
// minimum. A method that recorded no surface shows the Ordinary method's surface, with 999.000 or the
// Ordinary code. `single` (a problem of exactly one fully specified or block surface) is shown in the
// Ordinary row whatever was recorded.
int WriteSummary(FactorFileWriter& out, const SlopeSolverProblem& problem, const MethodMinima& minima,
                 const TrialSurface* single);

// " ", " NORMAL TERMINATION OF BRAVIK", and the flush.
int WriteTermination(FactorFileWriter& out);

}  // namespace vh::slope
