#include "seepage/contour/seepage_problem_loading.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <new>

#include "contourcore/edgelist/result_edge_list.h"
#include "framework/core/line_input.h"
#include "framework/core/text_file.h"
#include "platform/base/number_parse.h"
#include "seepage/contour/seepage_data_lines.h"

using namespace vh::contourcore;

namespace vh::seepage {

namespace {

constexpr int kMaxMaterials = 255;
constexpr std::size_t kTitleChars = 79;
constexpr std::size_t kDateChars = 14;
// Node boundary type "head with zero pressure", shown as a head.
constexpr int kHeadZeroPressure = 8;
constexpr int kHead = 1;

std::string Trimmed(const char* line) {
    std::string text = line;
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

class DataReader {
  public:
    DataReader(ResultProblem& problem, std::vector<EdgeRecord>& edges, std::uintmax_t fileBytes)
        : p_(problem),
          edges_(edges),
          in_(kDataLineChars, &vh::framework::kContourTextFiles),
          fileBytes_(fileBytes) {}

    bool Open(const std::string& path) { return in_.Open(path); }
    const char* Line() const { return in_.Line(); }

    // 1 at the end of the file, 0 on a failure.
    int Read() {
        for (;;) {
            const int got = in_.Next();
            if (got == 0) break;
            if (got < 0) return 0;
            const char* line = SkipBlanks(in_.Line());
            bool ok = true;
            if (Starts(line, "FILEINFO"))
                ok = ReadFileInfo();
            else if (Starts(line, "TITLE"))
                ok = ReadTitle();
            else if (Starts(line, "MATERIAL"))
                ok = ReadMaterials(line);
            else if (Starts(line, "NODE"))
                ok = ReadNodes(line);
            else if (Starts(line, "ELEMENT"))
                ok = ReadElements(line);
            else if (Starts(line, "POLE"))
                ok = ReadPole(line);
            else if (Starts(line, "FLUX"))
                ok = ReadFluxSections(line);
            else if (Starts(line, "qBOUNDARY"))
                ok = ReadEdgeBoundaries(line);
            else if (Starts(line, "MATLCOLOR"))
                ok = ReadColours(line);
            if (!ok) return 0;
        }
        if (!edgesBuilt_ && !BuildEdges()) return 0;
        return 1;
    }

  private:
    static bool Starts(const char* line, const char* keyword) {
        return std::strncmp(line, keyword, std::strlen(keyword)) == 0;
    }
    bool NextLine() { return in_.Next() == 1; }

    // The count of a keyword line; refused when negative or more than the rest of the file could hold as
    // rows of at least two characters, so a damaged count never sizes a table.
    bool Count(const char* line, int& count) const {
        return vh::ScanNumbers(line, "%*s %d", &count) == 1 && Fits(count);
    }
    bool Fits(int count) const { return count >= 0 && static_cast<std::uintmax_t>(count) <= fileBytes_ / 2; }

    template <typename T>
    static bool Allocate(std::vector<T>& table, std::size_t count) {
        try {
            std::vector<T>(count).swap(table);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }

    bool ReadFileInfo() {
        float version = 0;
        if (!NextLine() || vh::ScanNumbers(in_.Line(), "%*s %f", &version) != 1) return false;
        version_ = version;
        return true;
    }

    bool ReadTitle() {
        std::string fields[4];
        for (std::string& field : fields) {
            if (!NextLine()) return false;
            field = Trimmed(in_.Line());
        }
        vh::framework::ProjectIdentification& project = p_.document.project;
        project.title = fields[0].substr(0, kTitleChars);
        project.comments = fields[1].substr(0, kTitleChars);
        project.lastSavedDate = fields[2].substr(0, kDateChars);
        project.lastSavedTime = fields[3].substr(0, kDateChars);
        return true;
    }

    bool ReadMaterials(const char* line) {
        int count = 0;
        if (!Count(line, count) || count > kMaxMaterials) return false;
        if (!Allocate(p_.materials, static_cast<std::size_t>(count))) return false;
        for (int number = 0; number != count;) {
            int conductivity = 0, waterContent = 0;
            float ratio = 0, direction = 0;
            if (!NextLine() || vh::ScanNumbers(in_.Line(), "%d %d %d %f %f", &number, &conductivity,
                                               &waterContent, &ratio, &direction) != 5) {
                return false;
            }
            if (number < 0 || number > count || conductivity < 0 || conductivity > 255 || waterContent < 0 ||
                waterContent > 255) {
                return false;
            }
            if (number == 0) continue;
            ResultMaterial& m = p_.materials[number - 1];
            m.number = static_cast<std::uint8_t>(number);
            m.model = static_cast<std::uint8_t>(conductivity);
            m.thirdCode = static_cast<std::uint8_t>(waterContent);
            m.reals[0] = ratio;
            m.reals[1] = direction;
            m.colour = kDefaultColours[(number - 1) % 10];
        }
        return true;
    }

    bool ReadNodes(const char* line) {
        int count = 0;
        if (!Count(line, count)) return false;
        if (!Allocate(p_.nodes, static_cast<std::size_t>(count)) ||
            !Allocate(p_.nodeValues, static_cast<std::size_t>(count))) {
            return false;
        }
        const bool current = version_ >= 4.0f;
        for (int number = 0; number != count;) {
            float x = 0, y = 0, z = 0, value = 0, dropped = 0;
            int type = 0, function = 0, review = 0, modifier = 0;
            if (!NextLine()) return false;
            const int read =
                current ? vh::ScanNumbers(in_.Line(), "%d %f %f %f %f %1d%2d%1d%2d", &number, &x, &y, &z,
                                          &value, &type, &function, &review, &modifier)
                        : vh::ScanNumbers(in_.Line(), "%d %f %f %f %f %f %1d%2d%1d%2d", &number, &x, &y, &z,
                                          &value, &dropped, &type, &function, &review, &modifier);
            if (read < 5 || number < 0 || number > count) return false;
            if (number == 0) continue;
            ResultNode& n = p_.nodes[number - 1];
            n = ResultNode{};
            n.number = number;
            n.x = x, n.y = y, n.z = z;
            n.boundaryValue = value;
            n.boundaryType = static_cast<std::uint8_t>(type == kHeadZeroPressure ? kHead : type);
            n.boundaryFunction = static_cast<std::uint8_t>(function);
            n.modifierFunction = static_cast<std::uint8_t>(modifier);
            n.workingFlag = review;
        }
        return true;
    }

    bool ReadElements(const char* line) {
        int count = 0;
        if (!Count(line, count)) return false;
        if (!Allocate(p_.elements, static_cast<std::size_t>(count))) return false;
        p_.infiniteElementCount = 0;
        for (int number = 0; number != count;) {
            int n[8] = {}, material = 0, order = 0, xInfinity = 0, yInfinity = 0;
            float thickness = 0;
            if (!NextLine()) return false;
            const int read = vh::ScanNumbers(in_.Line(), "%d%d%d%d%d%d%d%d%d%d%d%f%d%d", &number, &n[0],
                                             &n[1], &n[2], &n[3], &n[4], &n[5], &n[6], &n[7], &material,
                                             &order, &thickness, &xInfinity, &yInfinity);
            if (read < 12 || number < 0 || number > count) return false;
            if (number == 0) continue;
            // Every reference names a record of its table; the integration rule is one the readers know.
            for (const int node : n) {
                if (node < 0 || static_cast<std::size_t>(node) > p_.nodes.size()) return false;
            }
            if (material < 0 || static_cast<std::size_t>(material) > p_.materials.size()) return false;
            if (order != 1 && order != 3 && order != 4 && order != 9) return false;
            if (xInfinity < -1 || xInfinity > 1 || yInfinity < -1 || yInfinity > 1) return false;
            ResultElement& e = p_.elements[number - 1];
            e = ResultElement{};
            e.number = number;
            std::copy(n, n + 8, e.nodes);
            e.material = static_cast<std::uint8_t>(material);
            e.integrationOrder = static_cast<std::uint8_t>(order);
            e.xInfinity = static_cast<std::int8_t>(xInfinity);
            e.yInfinity = static_cast<std::int8_t>(yInfinity);
            if (xInfinity != 0 || yInfinity != 0) ++p_.infiniteElementCount;
        }
        return true;
    }

    bool ReadPole(const char* line) {
        int count = 0;
        if (vh::ScanNumbers(line, "%*s %d", &count) != 1) return false;
        if (count <= 0) return true;
        return NextLine() && vh::ScanNumbers(in_.Line(), "%f %f", &p_.poleX, &p_.poleY) == 2;
    }

    bool ReadFluxSections(const char* line) {
        int count = 0;
        if (!Count(line, count)) return false;
        if (!Allocate(p_.fluxSections, static_cast<std::size_t>(count))) return false;
        for (int number = 0; number != count;) {
            int segments = 0;
            if (!NextLine() || vh::ScanNumbers(in_.Line(), "%d %d", &number, &segments) != 2) return false;
            if (number < 1 || number > count || !Fits(segments)) {
                return false;
            }
            FluxSectionRecord& section = p_.fluxSections[number - 1];
            section.number = number;
            if (!Allocate(section.segments, static_cast<std::size_t>(segments))) return false;
            for (FluxSegment& segment : section.segments) {
                float* e = segment.ends;
                if (!NextLine() ||
                    vh::ScanNumbers(in_.Line(), "%*d %f %f %f %f", &e[0], &e[1], &e[2], &e[3]) != 4) {
                    return false;
                }
                std::copy(e, e + 4, segment.savedEnds);
            }
        }
        return true;
    }

    bool BuildEdges() {
        ResultEdgeBuildOptions options;
        options.rebuild = true;
        edgesBuilt_ = BuildResultEdgeList(edges_, p_.nodes, p_.elements, options) >= 0;
        return edgesBuilt_;
    }

    bool ReadEdgeBoundaries(const char* line) {
        int count = 0;
        if (!Count(line, count) || !BuildEdges()) return false;
        for (int row = 0; row < count; ++row) {
            int a = 0, b = 0, e1 = 0, e2 = 0, function = 0, modifier = 0;
            float value = 0;
            if (!NextLine() || vh::ScanNumbers(in_.Line(), "%d %d %d %d %f %d %d", &a, &b, &e1, &e2, &value,
                                               &function, &modifier) != 7) {
                return false;
            }
            int position = 0;
            if (FindEdgeByNodes(a, b, edges_, position) != 1) continue;
            EdgeRecord& edge = edges_[position];
            edge.value = value;
            edge.boundaryFunction = static_cast<std::uint8_t>(function);
            edge.modifierFunction = static_cast<std::uint8_t>(modifier);
            edge.hasBoundary = 1;
        }
        return true;
    }

    bool ReadColours(const char* line) {
        int count = 0;
        if (vh::ScanNumbers(line, "%*s %d", &count) != 1 ||
            static_cast<std::uint8_t>(count) != static_cast<std::uint8_t>(p_.materials.size())) {
            return false;
        }
        for (int number = 0; number != count;) {
            int red = 0, green = 0, blue = 0;
            if (!NextLine() ||
                vh::ScanNumbers(in_.Line(), "%d %d %d %d", &number, &red, &green, &blue) != 4 || number < 1 ||
                static_cast<std::size_t>(number) > p_.materials.size()) {
                return false;
            }
            p_.materials[number - 1].colour =
                0x02000000u + ((blue & 0xff) << 16) + ((green & 0xff) << 8) + (red & 0xff);
        }
        return true;
    }

    static constexpr std::uint32_t kDefaultColours[10] = {0x0280ffff, 0x0280ffbf, 0x0280ff80, 0x02bfff80,
                                                          0x02ffff80, 0x02ffbf80, 0x02ff80bf, 0x02bf80ff,
                                                          0x028080ff, 0x0280bfff};

    ResultProblem& p_;
    std::vector<EdgeRecord>& edges_;
    vh::framework::LineInput in_;
    std::uintmax_t fileBytes_;
    float version_ = 2.0f;
    bool edgesBuilt_ = false;
};

}  // namespace

int ReadSeepageDataForDisplay(ResultProblem& problem, std::vector<EdgeRecord>& edges, const std::string& path,
                              std::string& failedLine) {
    failedLine.clear();
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    DataReader reader(problem, edges, error ? 0 : bytes);
    if (error || !reader.Open(path)) return 0;
    if (reader.Read() == 1) return 1;
    failedLine = reader.Line();
    return 0;
}

}  // namespace vh::seepage
