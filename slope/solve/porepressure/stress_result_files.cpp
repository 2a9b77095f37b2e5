/*
 * Reads values given at the integration points of the mesh and carries them to its nodes. Both
 * loaders drive one PointRowsReader in the same order: Open, then NextRow and Value for each
 * point, then NoLargerMesh and ToNodes. Open also fills gaussOffsets and gaussPointTotal in the
 * problem, and the loaders index the reader's columns with those offsets, so nothing may be stored
 * before Open has returned true. The pressure loader places a value by the element and point its
 * row names, the stress loader by the position of the row in the file.
 */
#include "slope/solve/porepressure/stress_result_files.h"

#include <new>
#include <vector>

#include "fe/gauss_point_offsets.h"
#include "framework/core/point_result_rows.h"
#include "framework/core/ruled_table_input.h"
#include "slope/solve/porepressure/gauss_values_to_nodes.h"

namespace vh::slope {

namespace {

constexpr int kNotEnoughMemory = 1551;

// The failures that have a number of their own for each kind of file; running out of memory has
// one number for both.
struct FileMessages {
    int notFound;
    int cannotOpen;
    int cannotRead;
    int otherMesh;
};
// The numbers are matched to the members by position: not found, cannot open, cannot read, other
// mesh.
constexpr FileMessages kPorePressureFile = {1819, 1733, 1753, 1816};
constexpr FileMessages kStressFile = {1820, 1734, 1754, 1817};
constexpr int kNoPorePressureFile = 1628;

// One per-point result file being read: its messages, and the point numbering of the problem's mesh.
class PointRowsReader {
  public:
    PointRowsReader(SlopeSolverProblem& problem, const FileMessages& ids, SlopeMessageSink& messages)
        : p_(problem), ids_(ids), msg_(messages), in_(124, &vh::framework::kSlopeSolveTextFiles) {}

    // Opens the file, numbers the mesh's points and makes room for `columns` values per point.
    bool Open(const std::string& path, int columns) {
        switch (in_.Open(path)) {
            case vh::framework::RuledFileOpen::NotFound:
                return Show(ids_.notFound);
            case vh::framework::RuledFileOpen::CannotOpen:
                return Show(ids_.cannotOpen);
            case vh::framework::RuledFileOpen::Opened:
                break;
        }
        const int got = in_.SkipHeader(true);
        if (got < 0) return CannotRead();
        if (got == 0) return Show(ids_.otherMesh);
        // The data-file reader has refused every integration order the numbering would not take.
        if (!vh::fe::ComputeGaussPointOffsets(p_.elements, p_.gaussOffsets, p_.gaussPointTotal))
            return Show(ids_.otherMesh);
        try {
            // The size comes from gaussPointTotal, so the numbering above has to be done first.
            // With 3 columns and 40 points this makes 3 vectors of 40 zeros.
            values_.assign(static_cast<std::size_t>(columns),
                           std::vector<float>(static_cast<std::size_t>(p_.gaussPointTotal), 0.0f));
        } catch (const std::bad_alloc&) {
            return Show(kNotEnoughMemory);
        }
        return true;
    }

    // The next row; a file that ends before it belongs to another mesh.
    bool NextRow() {
        const int got = in_.NextRow();
        if (got == 0) return Show(ids_.otherMesh);
        if (got < 0) return CannotRead();
        return true;
    }

    // After the last point: a further row of a higher element means a larger mesh.
    bool NoLargerMesh() {
        if (in_.NamesMoreThan(static_cast<int>(p_.elements.size()))) return Show(ids_.otherMesh);
        return true;
    }

    // Carries column `column` of every point to the nodes.
    bool ToNodes(int column, std::vector<float>& nodal) {
        // `nodal` receives the result, and a refusal by the extrapolation is reported as lack of
        // memory.
        if (!ExtrapolatePointValuesToNodes(p_, values_[static_cast<std::size_t>(column)], nodal))
            return Show(kNotEnoughMemory);
        return true;
    }

    // Shows the reader's current line, so it has to be called before another row is read.
    bool CannotRead() {
        msg_.ShowMessage(ids_.cannotRead, in_.Line());
        return false;
    }
    // The constant false lets a caller report and leave in one statement; in the loaders, which
    // return int, it becomes 0.
    bool Show(int id) {
        msg_.ShowMessage(id);
        return false;
    }

    const char* Line() const { return in_.Line(); }
    // Gives a reference to write through and checks no range: `column` must be below the count
    // given to Open, and `point` is the index over the whole mesh, from 0 to gaussPointTotal - 1.
    float& Value(int column, int point) {
        return values_[static_cast<std::size_t>(column)][static_cast<std::size_t>(point)];
    }

  private:
    // Held by reference, so the point numbering made in Open is the one the loaders read from the
    // problem afterwards.
    SlopeSolverProblem& p_;
    FileMessages ids_;
    SlopeMessageSink& msg_;
    vh::framework::RuledTableInput in_;
    // Column first, then point, so that ToNodes can hand over one whole column.
    std::vector<std::vector<float>> values_;
};

}  // namespace

int LoadStressPorePressureFile(SlopeSolverProblem& problem, const std::string& pwpFilePath,
                               SlopeMessageSink& messages) {
    if (pwpFilePath.empty()) {
        messages.ShowMessage(kNoPorePressureFile);
        return 0;
    }
    PointRowsReader file(problem, kPorePressureFile, messages);
    if (!file.Open(pwpFilePath, 1)) return 0;
    const int elementCount = static_cast<int>(problem.elements.size());
    // The two loops only count the rows to read: elements with orders 4 and 9 make 13 rows. Where
    // a value goes is decided by the row itself.
    for (int e = 0; e < elementCount; ++e) {
        for (int row = 0; row < problem.elements[static_cast<std::size_t>(e)].integrationOrder; ++row) {
            if (!file.NextRow()) return 0;
            vh::framework::PointPorePressureRow read;
            if (!vh::framework::ParsePointPorePressureRow(file.Line(), read)) {
                file.CannotRead();
                return 0;
            }
            // The range of `element` is tested before its integration order is looked up, which
            // keeps the index element - 1 inside the mesh.
            const int element = read.element, point = read.point;
            // The row's own element and point place its value, so both must name a point of this mesh.
            if (element < 1 || element > elementCount || point < 1 ||
                point > problem.elements[static_cast<std::size_t>(element - 1)].integrationOrder) {
                file.CannotRead();
                return 0;
            }
            // Point numbers start at 1 and the columns at 0: if the offset of element 2 is 4, its
            // point 3 goes to 4 + 3 - 1 = 6.
            file.Value(0, problem.gaussOffsets[static_cast<std::size_t>(element - 1)] + point - 1) =
                read.pressure;
        }
    }
    if (!file.NoLargerMesh()) return 0;
    // The nodal pressures are touched only here, after the whole file has been read, so a bad row
    // leaves the earlier ones in place.
    return file.ToNodes(0, problem.nodePorePressures) ? 1 : 0;
}

int LoadStressFile(SlopeSolverProblem& problem, const std::string& stressFilePath,
                   SlopeMessageSink& messages) {
    // Leaves problem.nodeStresses as it was and counts as success.
    if (stressFilePath.empty()) return 1;
    PointRowsReader file(problem, kStressFile, messages);
    if (!file.Open(stressFilePath, 3)) return 0;
    const int elementCount = static_cast<int>(problem.elements.size());
    for (int e = 0; e < elementCount; ++e) {
        const int first = problem.gaussOffsets[static_cast<std::size_t>(e)];
        for (int row = 0; row < problem.elements[static_cast<std::size_t>(e)].integrationOrder; ++row) {
            if (!file.NextRow()) return 0;
            vh::framework::PointTensorRow read;
            if (!vh::framework::ParsePointTensorRow(file.Line(), read)) {
                file.CannotRead();
                return 0;
            }
            // The position of the row decides where its values go, so its element number must
            // agree with the element the loop has reached. With a first index of 4, the third row
            // of an element goes to 4 + 2 = 6.
            if (read.element != e + 1) return file.Show(kStressFile.otherMesh);
            file.Value(0, first + row) = read.x;
            file.Value(1, first + row) = read.y;
            file.Value(2, first + row) = read.xy;
        }
    }
    if (!file.NoLargerMesh()) return 0;
    // The three components are carried into local vectors first, so a failure in any of them
    // leaves problem.nodeStresses unchanged.
    std::vector<float> sx, sy, txy;
    if (!file.ToNodes(0, sx) || !file.ToNodes(1, sy) || !file.ToNodes(2, txy)) return 0;
    try {
        problem.nodeStresses.assign(problem.nodes.size(), NodeStress{});
    } catch (const std::bad_alloc&) {
        return file.Show(kNotEnoughMemory);
    }
    // Relies on each of the three vectors holding a value for every node of the mesh.
    for (std::size_t i = 0; i < problem.nodes.size(); ++i) {
        problem.nodeStresses[i].sx = sx[i];
        problem.nodeStresses[i].sy = sy[i];
        problem.nodeStresses[i].txy = txy[i];
    }
    return 1;
}

}  // namespace vh::slope
