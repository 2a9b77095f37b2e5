/*
 * Formats the factor-of-safety results as fixed-column text and passes each line to one buffered
 * writer. Callers write the title, the table head, the surface rows, the summary and the
 * termination line in that order; nothing here enforces it. Every step returns 1 or 0, so chains
 * of && stop at the first failure. That failure is latched in the writer, which then refuses all
 * further lines. Only the flush in the termination step shows whether the buffered tail went out.
 */
#include "slope/solve/factor_file.h"

#include <algorithm>
#include <string>
#include <utility>

#include "framework/core/write_failure.h"
#include "platform/base/format.h"
#include "slope/files/result_file_layouts.h"

namespace vh::slope {

namespace {

// The slope solver's text-file profile with a larger block: the bytes are the same, written in fewer
// pieces (the file is not seen before it is complete, so nothing depends on its pieces).
constexpr vh::framework::TextFileProfile kFactorFileWriting = {
    65536, 65536 - 54, 1000, 1551, 1546, 1545,
};

constexpr std::string_view kRule =
    "==============================================================================";

// Blanks are removed before the cut, so they don't use up the allowed length: two blanks and 54
// letters keep all 54 letters. An all-blank text gives an empty line. The result points into
// `text`, which must outlive it.
std::string_view Trimmed(const std::string& text, std::size_t most) {
    std::string_view v(text);
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    return v.substr(0, most);
}

// The factor is passed apart from the surface because the caller decides whether the moment
// factor, the force factor or a code is shown.
int SummaryRow(FactorFileWriter& out, const CriticalSurface& c, float factor) {
    char line[160];
    FormatTo(line, sizeof line, result_rows::kFactorSummary, static_cast<double>(c.centre.x),
             static_cast<double>(c.centre.y), static_cast<double>(c.radius), static_cast<double>(factor),
             c.slipNumber);
    return out.WriteLine(line);
}

// A method that recorded no surface (a GLE search whose curves never crossed) shows the Ordinary
// method's surface, with the Ordinary code when that has none either.
int Method(FactorFileWriter& out, std::string_view heading, const CriticalSurface& c, float factor,
           const CriticalSurface& ordinary) {
    if (!out.WriteLine(heading)) return 0;
    if (c.recorded) return SummaryRow(out, c, factor);
    // Only a code may be carried over from the Ordinary method. A real Ordinary factor such as
    // 1.25 becomes kNoSolution here, because under this heading it would read as this method's own
    // result.
    const bool ordinaryCode = ordinary.recorded && ordinary.moment > kFirstCode;
    return SummaryRow(out, ordinary, ordinaryCode ? ordinary.moment : kNoSolution);
}

}  // namespace

FactorFileWriter::FactorFileWriter(int fd, SlopeMessageSink& messages, std::string path)
    : writer_(fd, kFactorFileWriting), messages_(messages), path_(std::move(path)) {}

// The message appears once, however many calls fail afterwards. The constant 0 lets callers return
// this call directly.
int FactorFileWriter::Failed() {
    if (!failed_)
        messages_.ShowMessage(kFactorFileWriteError,
                              path_.empty() ? "" : vh::framework::WriteFailureDetail(path_));
    failed_ = true;
    return 0;
}

int FactorFileWriter::WriteLine(std::string_view line) {
    if (failed_) return 0;
    if (vh::framework::WriteFileLine(writer_, line) < 0) return Failed();
    return 1;
}

std::string_view FactorRowText::Row(const FactorRow& r) {
    // A prefix length of 0 means that no prefix is held. Exact float comparison is enough: a
    // surface that differs in the slightest is just formatted again.
    if (prefixLength_ == 0 || r.slipNumber != prefixSlip_ || r.centre.x != prefixCentre_.x ||
        r.centre.y != prefixCentre_.y || r.radius != prefixRadius_) {
        const int n = FormatTo(row_, sizeof row_, result_rows::kFactorRowSurface, r.slipNumber,
                               static_cast<double>(r.centre.x), static_cast<double>(r.centre.y),
                               static_cast<double>(r.radius));
        // The prefix may take less than half of the 192 characters, which leaves at least 96 for
        // the values. A longer or failed one is dropped, and the whole row is formatted in the
        // other buffer. The length is zeroed because row_ has been overwritten and no longer
        // matches the remembered surface.
        if (n <= 0 || n >= static_cast<int>(sizeof row_) / 2) {
            prefixLength_ = 0;
            const int whole = FormatTo(
                line_, sizeof line_, result_rows::kFactorRow, r.slipNumber, static_cast<double>(r.centre.x),
                static_cast<double>(r.centre.y), static_cast<double>(r.radius), r.iteration,
                static_cast<double>(r.lambda), static_cast<double>(r.moment), static_cast<double>(r.force));
            // The count can be negative on failure or exceed the buffer when the text was cut, so
            // it is held between 0 and 159.
            return std::string_view(
                line_, std::min(static_cast<std::size_t>(whole < 0 ? 0 : whole), sizeof line_ - 1));
        }
        prefixLength_ = n;
        prefixSlip_ = r.slipNumber;
        prefixCentre_ = r.centre;
        prefixRadius_ = r.radius;
    }
    const std::size_t at = static_cast<std::size_t>(prefixLength_);
    // Writing starts right after the prefix, so those characters survive for the next iteration of
    // the same surface. With usual widths the prefix is 37 characters and the values 39, a row of
    // 76.
    const int n =
        FormatTo(row_ + at, sizeof row_ - at, result_rows::kFactorRowValues, r.iteration,
                 static_cast<double>(r.lambda), static_cast<double>(r.moment), static_cast<double>(r.force));
    const std::size_t length = std::min(at + static_cast<std::size_t>(n < 0 ? 0 : n), sizeof row_ - 1);
    return std::string_view(row_, length);
}

// Uses line_ alone, which leaves the prefix held in row_ valid for a later Row call.
std::string_view FactorRowText::FiniteElementRow(int slipNumber, const Point2& centre, float radius,
                                                 float factor) {
    const int n = FormatTo(line_, sizeof line_, result_rows::kFactorStressRow, slipNumber,
                           static_cast<double>(centre.x), static_cast<double>(centre.y),
                           static_cast<double>(radius), static_cast<double>(factor));
    return std::string_view(line_, std::min(static_cast<std::size_t>(n < 0 ? 0 : n), sizeof line_ - 1));
}

int FactorFileWriter::WriteRow(const FactorRow& r) {
    return WriteLine(text_.Row(r));
}

int FactorFileWriter::WriteFiniteElementRow(const TrialSurface& s, float factor) {
    return WriteLine(text_.FiniteElementRow(s.slipNumber, s.centre, s.radius, factor));
}

int FactorFileWriter::WriteCodeRows(const TrialSurface& s, float code, int rows) {
    for (int k = 0; k < rows; ++k) {
        // The code fills both the moment and the force column, so a reader of either one meets it.
        if (!WriteRow({s.slipNumber, s.centre, s.radius, 0, 0.0f, code, code})) return 0;
    }
    return 1;
}

// Buffered lines may reach the file only here, so a write error can surface now although every
// WriteLine returned 1.
int FactorFileWriter::Flush() {
    if (failed_) return 0;
    if (vh::framework::ReleaseFileWriter(writer_) < 0) return Failed();
    return 1;
}

int WriteTitleBlock(FactorFileWriter& out, const SlopeSolverProblem& p) {
    return out.WriteLine(Trimmed(p.title, 54)) && out.WriteLine(Trimmed(p.comments, 54)) &&
           out.WriteLine(Trimmed(p.date, 14)) && out.WriteLine(Trimmed(p.time, 14));
}

// The finite element rows have no iteration or lambda and a single factor, hence a separate head.
// Both forms are four lines long.
int WriteTableHead(FactorFileWriter& out, const SlopeSolverProblem& p, long long surfaces, int radii) {
    char line[160];
    const int count = static_cast<int>(surfaces);
    if (p.method == kFiniteElementMethod) {
        FormatTo(line, sizeof line, "%2d=METHOD %4d=NO. OF SLIP SURFACES %4d=NO. OF RADII", p.method, count,
                 radii);
        return out.WriteLine(line) &&
               out.WriteLine(" SLIP     X-         Y-                    FACTOR OF SAFETY") &&
               out.WriteLine("  NO.   COORD.     COORD.     RADIUS     FINITE ELEMENT METHOD") &&
               out.WriteLine(kRule);
    }
    // Method 4 with 120 surfaces, 5 radii and side function 1 gives " 4=METHOD  120=NO. OF SLIP
    // SURFACES    5=NO. OF RADII    1=SIDE FUNCTION TYPE".
    FormatTo(line, sizeof line, "%2d=METHOD %4d=NO. OF SLIP SURFACES %4d=NO. OF RADII %4d=%s", p.method,
             count, radii, p.sideFunction, "SIDE FUNCTION TYPE");
    return out.WriteLine(line) &&
           out.WriteLine(" SLIP     X-         Y-               ITERATION            FACTOR OF SAFETY") &&
           out.WriteLine("  NO.   COORD.     COORD.     RADIUS     NO.    LAMBDA    (MOMENT)   (FORCE)") &&
           out.WriteLine(kRule);
}

int WriteSummary(FactorFileWriter& out, const SlopeSolverProblem& p, const MethodMinima& m,
                 const TrialSurface* single) {
    if (!out.WriteLine(" ") || !out.WriteLine(" ----------------------------------------") ||
        !out.WriteLine(" | SUMMARY OF MINIMUM FACTORS OF SAFETY |") ||
        !out.WriteLine(" ----------------------------------------"))
        return 0;
    // This method has no Ordinary result to fall back on, so a blank surface is passed and the
    // summary ends after one row.
    if (p.method == kFiniteElementMethod)
        return Method(out, " FINITE ELEMENT METHOD", m.method, m.method.moment, CriticalSurface{});
    // A copy is changed, so the caller's minima stay as they were. The single surface replaces the
    // position and slip number but not the moment factor, which is still the recorded one. The
    // changed copy also serves as the fallback for the methods below.
    CriticalSurface ordinary = m.ordinary;
    if (single) {
        ordinary.recorded = true;
        ordinary.centre = single->centre;
        ordinary.radius = single->radius;
        ordinary.slipNumber = 1;
    }
    if (!Method(out, " MOMENT EQUILIBRIUM: FELLENIUS OR ORDINARY METHOD", ordinary, ordinary.moment,
                ordinary) ||
        !Method(out, " MOMENT EQUILIBRIUM: BISHOP SIMPLIFIED METHOD", m.bishop, m.bishop.moment, ordinary) ||
        !Method(out, " FORCE EQUILIBRIUM: JANBU SIMPLIFIED METHOD (NO fo FACTOR)", m.janbu, m.janbu.force,
                ordinary))
        return 0;
    // Methods 2 to 4 show the moment factor and 5 to 7 the force factor, the same value by which
    // the search kept their minimum. Showing the other would pair the surface with a factor it was
    // not chosen by.
    switch (p.method) {
        case 2:
            return Method(out, " MOMENT AND FORCE EQUILIBRIUM: SPENCER METHOD", m.method, m.method.moment,
                          ordinary);
        case 3:
            return Method(out, " MOMENT AND FORCE EQUILIBRIUM: MORGENSTERN-PRICE METHOD", m.method,
                          m.method.moment, ordinary);
        case 4:
            return Method(out, " MOMENT AND FORCE EQUILIBRIUM: GLE METHOD", m.method, m.method.moment,
                          ordinary);
        case 5:
            return Method(out, " FORCE EQUILIBRIUM: CORPS OF ENGINEERS #1 METHOD", m.method, m.method.force,
                          ordinary);
        case 6:
            return Method(out, " FORCE EQUILIBRIUM: CORPS OF ENGINEERS #2 METHOD", m.method, m.method.force,
                          ordinary);
        case 7:
            return Method(out, " MOMENT AND FORCE EQUILIBRIUM: LOWE-KARAFIATH METHOD", m.method,
                          m.method.force, ordinary);
        // Method 1 is complete with the three rows above.
        default:
            return 1;
    }
}

int WriteTermination(FactorFileWriter& out) {
    return out.WriteLine(" ") && out.WriteLine(" NORMAL TERMINATION OF BRAVIK") && out.Flush();
}

}  // namespace vh::slope
