/*
 * Takes the water-content functions, and each material's choice of one, from the seepage data file
 * beside a consolidation problem, once the file proves to describe the same mesh.
 * ReadSeepageDataForConsolidation opens the file and hands it to a Reader, whose Read looks for
 * section keywords and sends each section to the code that consumes its rows. Sections of no use
 * here are still walked by their counts, so that reading resumes at the next keyword. What is kept
 * waits in the Reader's two vectors and moves into the problem only after the last check. A
 * failure posts its message where it is found and travels up as false or 0.
 */
#include "stress/solve/stress_seepage_data_reader.h"

#include <new>
#include <utility>
#include <vector>

#include "framework/core/data_file_name.h"
#include "framework/core/line_input.h"
#include "framework/core/mesh_data_layout.h"
#include "framework/core/mesh_file_rows.h"
#include "framework/core/record_slots.h"
#include "framework/core/seepage_data_sections.h"
#include "solvecore/mesh_section_reader.h"
#include "stress/files/stress_data_layout.h"
#include "stress/solve/stress_messages.h"

using namespace vh::framework;
using vh::solvecore::AllFinite;

namespace vh::stress {

namespace {

// The analysis kind of a seepage file made for a consolidation run with the stress solver.
constexpr int kSeepageConsolidationKind = 3;
// A view number above this gets the plan-view message. ReadAnalysis tests it before comparing with
// the problem's view, so plan view is named as the cause even where the two views also differ.
constexpr int kLargestView = 2;

using SeepageSection = SeepageDataSection;
using SeepageSectionsSeen = MeshSectionsSeen<kSeepageDataLayout>;

// Good for one pass over one file: the version, the sections seen and the two result vectors build
// up during Read and are not reset. It keeps references to the job and its problem, so both must
// outlive it.
class Reader : public vh::solvecore::MeshSectionReader {
  public:
    Reader(const StressJob& job, LineInput& in)
        : MeshSectionReader(job.channel, in, {kMsgSeepageFileReadError, kMsgSeepageFileReadError, {}}),
          job_(job),
          p_(job.problem) {}

    // 1 when the file was read whole and matched, 0 after a message. An input with no line at all
    // is reported as an incompatible version, while a later end of input leads on to the
    // completeness checks.
    int Read() {
        int recognised = 0;
        for (bool first = true;; first = false) {
            const int got = in_.Next();
            if (got < 0) return Fail();
            if (got == 0) {
                if (first) return Fail(kMsgIncompatibleVersion);
                break;
            }
            SeepageSection section;
            // A line that is no section keyword is passed over, so a section this layout does not
            // know does not stop the read.
            if (!kSeepageDataLayout.Find(in_.TrimmedLine(), section)) continue;
            // FILEINFO counts only as the file's first line.
            if (section == SeepageSection::FileInfo && !first) continue;
            ++recognised;
            seen_.Note(section);
            // The section's reader has already posted its message; calling Fail here would post a
            // second one.
            if (!ReadSection(section)) return 0;
        }
        if (recognised == 0) return Fail();
        // A file that ends before the sections its writer wrote was cut off: without its ELEMENT section,
        // say, the mesh would pass unchecked.
        if (!in_.LastLineEnded()) return Fail();
        // The density of a coupled transport run is no part of a consolidation run: a file may lack it.
        return SectionsComplete(kSeepageDataLayout, seen_, version_,
                                [](SeepageSection section) {
                                    // FILEINFO may be missing as well: version_ then keeps its
                                    // starting value, which stands for a file without that
                                    // section.
                                    return section == SeepageSection::FileInfo ||
                                           section == SeepageSection::Density;
                                })
                   ? 1
                   : 0;
    }

    // Entry m - 1 belongs to material m and holds a function number counted from 1, or 0 for none.
    std::vector<int> waterContentFunctions;  // per stress material
    std::vector<StressSolverFunction> functions;

  private:
    // Each case has to consume its section's rows to the last one. Read takes the next line for a
    // possible keyword, so rows left over would be scanned as such and a row too many could
    // swallow the next section's keyword.
    bool ReadSection(SeepageSection section) {
        switch (section) {
            case SeepageSection::FileInfo:
                if (!NextLine()) return false;
                return ParseFileInfoVersion(in_.TrimmedLine(), version_) == 1 || Fail();
            case SeepageSection::Title:
                return SkipLines(vh::solvecore::kTitleSectionLines);
            case SeepageSection::Analysis:
                return ReadAnalysis();
            case SeepageSection::Converge:
                return SkipLines(1);
            case SeepageSection::Time:
            case SeepageSection::Pole:
            case SeepageSection::QBoundary:
            case SeepageSection::MaterialColour:
                return SkipCountedLines();
            case SeepageSection::Material:
                return ReadMaterials();
            case SeepageSection::KFunction:
            case SeepageSection::BFunction:
            case SeepageSection::MFunction:
                // These curves are not kept, yet their blocks must be walked one by one, because
                // the length of each is known only from the point count in its head row.
                return ReadFunctions(nullptr);
            case SeepageSection::SFunction:
                return ReadFunctions(&functions);
            case SeepageSection::Node:
                return ReadNodes();
            case SeepageSection::Element:
                return ReadElements();
            case SeepageSection::Flux:
                return SkipFlux();
            case SeepageSection::WaterTable:
                return SkipWaterTable();
            case SeepageSection::Density:
                // Its row starts no section and is passed over as any such line.
                return true;
        }
        return Fail();
    }

    // The mismatch's own message, then the line it was found on.
    bool Mismatch(int message) {
        job_.Message(message);
        return Fail();
    }

    // A count of 0 consumes nothing. A file that ends inside the skipped rows fails here, just as
    // it would in rows that are read.
    bool SkipLines(long long count) {
        for (long long i = 0; i < count; ++i) {
            if (!NextLine()) return false;
        }
        return true;
    }
    bool SkipCountedLines() {
        long long count = 0;
        return ReadCount(count) && SkipLines(count);
    }
    // Each flux section is a head row followed by as many lines as it has segments. A count of 2
    // with 3 and 0 segments therefore consumes 1 + 3 + 1 = 5 lines after the count.
    bool SkipFlux() {
        long long count = 0;
        if (!ReadCount(count)) return false;
        for (long long i = 0; i < count; ++i) {
            std::int32_t number = 0;
            long long segments = 0;
            if (!NextLine()) return false;
            if (ParseMeshFluxSectionRow(in_.TrimmedLine(), number, segments) != 2 || segments < 0 ||
                segments > kMaxMeshFileRecords)
                return Fail();
            if (!SkipLines(segments)) return false;
        }
        return true;
    }
    bool SkipWaterTable() {
        long long count = 0;
        if (!ReadCount(count)) return false;
        // Without a water table there is no head row, and reading one would consume the next
        // section's keyword.
        if (count == 0) return true;
        MeshWaterTableRow row;
        if (!NextLine()) return false;
        if (ParseMeshWaterTableRow(in_.TrimmedLine(), row) != 3 || row.segmentCount < 0 ||
            row.segmentCount > kMaxMeshFileRecords)
            return Fail();
        return SkipLines(row.segmentCount);
    }

    bool ReadAnalysis() {
        if (!NextLine()) return false;
        MeshAnalysisHead head;
        // Only the first two values, kind and view, are needed; whatever else the row holds may be
        // absent.
        if (ParseMeshAnalysisHead(in_.TrimmedLine(), head) < 2) return Fail();
        if (head.kind != kSeepageConsolidationKind) {
            // A wrong kind posts this message alone, whereas the view mismatches below go through
            // Mismatch and also report the line.
            job_.Message(kMsgSeepageNotConsolidation);
            return false;
        }
        if (head.view > kLargestView) return Mismatch(kMsgSeepagePlanView);
        if (head.view != p_.view) return Mismatch(kMsgSeepageViewDiffers);
        return true;
    }

    // Rows numbered 1 to the count, rising, each once: the k-th row read may not pass the count.
    bool RowNumber(long long number, long long count, long long& last) {
        // `last` moves only when the number is accepted, and the callers loop until it reaches the
        // count. With a count of 4, the numbers 1, 2, 4 end the section after three rows, while 1,
        // 3, 2 is refused at the 2. An accepted number is at least 1, so number - 1 is never
        // negative.
        if (number <= last || number < 1 || number > count) return false;
        last = number;
        return true;
    }

    bool ReadMaterials() {
        long long count = 0;
        if (!ReadCount(count)) return false;
        // A different number of materials is reported but does not stop the read. The file's count
        // governs how many rows are consumed, the problem's count how many are kept.
        if (count != static_cast<long long>(p_.materials.size())) job_.Message(kMsgSeepageMaterialCount);
        waterContentFunctions.assign(p_.materials.size(), 0);
        for (long long last = 0; last < count;) {
            SeepageMaterialRow row;
            if (!NextLine()) return false;
            if (ParseSeepageMaterialRow(in_.TrimmedLine(), row) != 5 || !RowNumber(row.number, count, last) ||
                row.waterContentFunction < 0 || row.waterContentFunction > kMaxMeshFileRecords)
                return Fail();
            // With 5 materials in the file and 3 in the problem, rows 4 and 5 are read and
            // dropped; with 2 in the file, the problem's third material keeps 0, no function.
            if (row.number <= static_cast<long long>(waterContentFunctions.size()))
                waterContentFunctions[static_cast<std::size_t>(row.number - 1)] = row.waterContentFunction;
        }
        return true;
    }

    // A function section: its blocks up to the one numbered with the count; `table` keeps the water-content
    // functions, the others are passed over.
    bool ReadFunctions(std::vector<StressSolverFunction>* table) {
        long long count = 0;
        if (!ReadCount(count)) return false;
        if (table) StartTable(*table, count);
        for (long long last = 0; last < count;) {
            MeshFunctionHead head;
            if (!NextLine()) return false;
            if (ParseMeshFunctionHead(in_.TrimmedLine(), head) != 2 || !RowNumber(head.number, count, last) ||
                head.pointCount < 0 || head.pointCount > kMaxMeshFileRecords)
                return Fail();
            StressSolverFunction f;
            if (table) {
                SeepageFunctionHeader header;
                // Parses the head line a second time, for the fit weight and exponent. This must
                // happen before the next NextLine replaces that line.
                if (ParseSeepageFunctionHeader(in_.TrimmedLine(), SeepageFunctionLayout::Plain, header) !=
                        4 ||
                    !AllFinite({header.fitWeight, header.exponent}))
                    return Fail();
                f.fitWeight = header.fitWeight;
                f.curveExponent = header.exponent;
                f.pointCount = head.pointCount;
            }
            // From this version on, a description line stands between the head and the points. It
            // has to be consumed in the skipped function sections too, or it would be taken for
            // the first point.
            if (version_ >= kMeshDescriptionsSince && !NextLine()) return false;
            for (int i = 0; i < head.pointCount; ++i) {
                if (!NextLine()) return false;
                if (!table) continue;
                vh::solvecore::SolverFunctionPoint point;
                if (ParseMeshRealPair(in_.TrimmedLine(), point.x, point.y) != 2 ||
                    !AllFinite({point.x, point.y}))
                    return Fail();
                f.points.push_back(point);
            }
            if (table) SlotFor(*table, head.number) = std::move(f);
        }
        return true;
    }

    bool ReadNodes() {
        long long count = 0;
        if (!ReadCount(count)) return false;
        // Equal counts also make the indexing below valid: RowNumber keeps each number within the
        // count, which is now the size of the problem's node list.
        if (count != p_.NodeCount()) return Mismatch(kMsgSeepageNodesDiffer);
        for (long long last = 0; last < count;) {
            MeshNodeHead row;
            if (!NextLine()) return false;
            if (ParseMeshNodeHead(in_.TrimmedLine(), row) != 3 || !RowNumber(row.number, count, last))
                return Fail();
            const StressSolverNode& node = p_.nodes[static_cast<std::size_t>(row.number - 1)];
            // The same mesh to the last bit: the two solvers add into one system node by node.
            if (row.x != node.x || row.y != node.y) return Mismatch(kMsgSeepageNodesDiffer);
        }
        return true;
    }

    bool ReadElements() {
        long long count = 0;
        if (!ReadCount(count)) return false;
        if (count != p_.ElementCount()) return Mismatch(kMsgSeepageElementsDiffer);
        for (long long last = 0; last < count;) {
            MeshElementRow row;
            if (!NextLine()) return false;
            if (ParseMeshElementRow(in_.TrimmedLine(), row) < 11 || !RowNumber(row.number, count, last))
                return Fail();
            const StressSolverElement& element = p_.elements[static_cast<std::size_t>(row.number - 1)];
            // The slots are compared in order, so an element listing the same nodes from another
            // starting corner counts as different.
            for (int slot = 0; slot < 8; ++slot) {
                if (row.nodes[slot] != element.nodes[slot]) return Mismatch(kMsgSeepageElementsDiffer);
            }
            if (row.integrationOrder != element.integrationOrder) return Mismatch(kMsgSeepageElementsDiffer);
        }
        return true;
    }

    const StressJob& job_;
    // Const, so that reading can compare with the problem but not change it; the results are
    // handed over by ReadSeepageDataForConsolidation.
    const StressProblem& p_;
    // Replaced by the FILEINFO section, which can only be the first one, so the value is settled
    // before a function section asks whether it has description lines.
    float version_ = kMeshVersionWithoutFileInfo;
    SeepageSectionsSeen seen_;
};

}  // namespace

// A problem read from dam.stv gives dam.wnd in the same folder.
std::string SeepageDataFilePath(const StressProblem& problem) {
    return PathWithoutExtension(problem.dataFilePath) + ".wnd";
}

int ReadSeepageDataForConsolidation(const StressJob& job) {
    const std::string path = SeepageDataFilePath(job.problem);
    LineInput input(kStressDataFileLineChars, nullptr, kLargeFileReadBytes);
    if (!input.Open(path)) {
        job.Message(kMsgSeepageFileUnreadable, path);
        return 0;
    }
    // The vectors grow with the counts found in the file, so running out of memory anywhere in the
    // read ends in a message and 0.
    try {
        Reader reader(job, input);
        const int result = reader.Read();
        input.Close();
        if (result != 1) return 0;
        StressProblem& p = job.problem;
        for (std::size_t m = 0; m < p.materials.size(); ++m) {
            // Function numbers count from 1. With two functions held, a material naming 3 is
            // refused, as is one naming a function without points, while 0 passes as no function.
            const int f = reader.waterContentFunctions.empty() ? 0 : reader.waterContentFunctions[m];
            // A material naming a function the file does not hold has no curve to take a slope from.
            if (f > static_cast<int>(reader.functions.size()) ||
                (f > 0 && reader.functions[static_cast<std::size_t>(f - 1)].points.empty())) {
                job.Message(kMsgSeepageFileReadError, path);
                return 0;
            }
        }
        // Runs only after every material has passed the loop above; merging the two loops would
        // leave the problem half changed when a later material is refused.
        for (std::size_t m = 0; m < p.materials.size(); ++m)
            p.materials[m].waterContentFunction =
                reader.waterContentFunctions.empty() ? 0 : reader.waterContentFunctions[m];
        p.waterContentFunctions = std::move(reader.functions);
        return 1;
    } catch (const std::bad_alloc&) {
        job.Message(kMsgInsufficientMemory);
        return 0;
    }
}

}  // namespace vh::stress
