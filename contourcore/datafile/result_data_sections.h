#pragma once
// What the CONTOUR programs' readers of their products' data files share: the line input, the counts a
// file can fill, and the sections every product writes alike (file version, title, elements, pole, flux
// sections, edge boundaries, material colours). A product's reader adds its own sections (materials,
// nodes, analysis) and the end of its file. Every number that becomes an index or a size is checked
// against its table or against what the rest of the file can hold; a line that cannot be taken ends the
// read and stays for the message.
#include <cstdint>
#include <string>
#include <vector>

#include "contourcore/edgelist/result_edge_list.h"
#include "contourcore/fieldtables/edge_record.h"
#include "contourcore/problem/result_problem.h"
#include "framework/core/data_file_lines.h"
#include "framework/core/line_input.h"
#include "framework/core/mesh_file_rows.h"
#include "framework/core/mesh_section_rows.h"

namespace vh::contourcore {

// The longest line of a data file the display's readers take in whole.
inline constexpr int kResultDataLineChars = 95;

class ResultDataSections {
  public:
    // `fileBytes` bounds every count: a section cannot hold more rows than the file has pairs of bytes.
    ResultDataSections(ResultProblem& problem, std::vector<EdgeRecord>& edges, std::uintmax_t fileBytes);

    bool Open(const std::string& path) { return in_.Open(path); }
    const char* Line() const { return in_.Line(); }
    // 1 a line was read, 0 end of file, -1 read failure.
    int Next() { return in_.Next(); }
    // Whether the last line read ended with its line end (the file was not cut off inside it).
    bool LastLineEnded() const { return in_.LastLineEnded(); }

    // The section of a keyword line (leading blanks removed) that every product shares: handled tells
    // whether it was one; the result is false when the section could not be read.
    bool ReadSharedSection(const char* line, bool& handled);
    // Every section to the end of the file: the shared ones here, the others through `readOwn(line)` (false
    // when its section could not be read). 1 at the end of the file, 0 on a failure.
    template <typename ReadOwn>
    int ReadSections(ReadOwn readOwn) {
        for (;;) {
            const int got = Next();
            if (got == 0) return 1;
            if (got < 0) return 0;
            const char* line = SkipBlanks(Line());
            bool handled = false;
            bool ok = ReadSharedSection(line, handled);
            if (!handled) ok = readOwn(line);
            if (!ok) return 0;
        }
    }

    // The four lines of TITLE as they stand, into the project's title, comments, date and time.
    void TakeTitle(const std::string (&lines)[4]);
    // An element row a product's own reader has held to its ranges, into its slot of the elements (sized
    // by the section's count), counted among the infinite elements when it is one.
    void TakeElement(const vh::framework::MeshElementRow& row);
    // POLE's point, when its flag is 1 or more.
    void TakePole(long long flag, float x, float y);
    // Whether MATERIAL COLOUR holds as many colours as there are materials (counted in a byte, as the
    // writers count them).
    bool ColoursFit(long long count) const;
    // A material's colour; false for a material the file has not given.
    bool TakeColour(const vh::framework::MeshColourRow& row);

    float Version() const { return version_; }
    bool EdgesBuilt() const { return edgesBuilt_; }
    // The edge list from the elements, replacing the list; false after its message, or when an element
    // row kept for later names a node or material the file has not given.
    bool BuildEdges(const ResultEdgeBuildOptions& options);

    // For a product whose sections may come in any order: element rows naming nodes or a material not yet
    // read are kept and checked by CheckDeferredElements once the tables they name are read, and edge
    // boundary rows ahead of the elements are kept until BuildEdges makes the sides.
    void DeferElementReferences() { deferElements_ = true; }
    // For a read that only tells whether the file can be opened: no edge list is made (making one fails
    // only when memory runs short, which the open that follows finds out), the element rows are checked
    // all the same.
    void CheckOnly() { checkOnly_ = true; }
    bool Checking() const { return checkOnly_; }
    // Whether every kept element row names nodes and a material the file holds; the first that does not
    // becomes the failed line.
    bool CheckDeferredElements();
    // After a read that failed: the slots of kept element rows whose nodes or material never came are
    // freed, so no table names a record that is not there.
    void FreeUncheckedElements();
    // The line a failed read is shown with: the element row that failed a later check, else the last line.
    const char* FailedLine() const { return failedRow_.empty() ? Line() : failedRow_.c_str(); }

    static bool Starts(const char* line, const char* keyword);
    static const char* SkipBlanks(const char* line);
    static std::string Trimmed(const char* line);
    // The default colour of material `number` (1 on): entry (number - 1) mod 10 of the ten.
    static std::uint32_t DefaultMaterialColour(int number);

    // The count of a keyword line ("%*s %d"); refused when negative or more than the file can hold.
    bool Count(const char* line, int& count) const;
    bool Fits(int count) const;
    bool NextLine() { return in_.Next() == 1; }

    template <typename T>
    static bool Allocate(std::vector<T>& table, std::size_t count) {
        try {
            std::vector<T>(count).swap(table);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }

  protected:
    ResultProblem& p_;
    std::vector<EdgeRecord>& edges_;

  private:
    bool ReadFileInfo();
    bool ReadTitle();
    bool ReadElements(const char* line);
    bool ReadPole(const char* line);
    bool ReadFluxSections(const char* line);
    bool ReadEdgeBoundaries(const char* line);
    void ApplyHeldEdgeBoundaries();
    bool ReadColours(const char* line);
    bool ElementReferencesHold(const ResultElement& element) const;

    struct DeferredElementRow {
        std::int32_t number;
        std::string text;
    };

    vh::framework::LineInput in_;
    std::uintmax_t fileBytes_;
    float version_ = 2.0f;
    bool edgesBuilt_ = false;
    bool deferElements_ = false;
    bool checkOnly_ = false;
    bool elementsRead_ = false;
    std::vector<DeferredElementRow> deferredElements_;
    std::vector<vh::framework::MeshEdgeBoundaryRow> heldEdgeRows_;
    std::string failedRow_;
};

// The lines of the display's data-file input, for a product whose own reader reads the file.
class ResultDataLines : public vh::framework::DataFileLines {
  public:
    explicit ResultDataLines(ResultDataSections& in) : in_(in) {}
    int Next() override { return in_.Next(); }
    const char* Line() const override { return in_.Line(); }
    bool LastLineEnded() const override { return in_.LastLineEnded(); }

  private:
    ResultDataSections& in_;
};

}  // namespace vh::contourcore
