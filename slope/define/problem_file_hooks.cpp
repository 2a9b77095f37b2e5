#include "slope/define/problem_file_hooks.h"

#include <new>

#include "definecore/opensave/problem_files.h"
#include "framework/core/messages.h"
#include "framework/core/text_file.h"
#include "platform/base/file_save.h"
#include "slope/files/slope_problem.h"

namespace vh::slope {

namespace {

using vh::framework::FileReader;

constexpr int kNoMeshContainedMessage = 1625;

bool IsMeshImport(int type) {
    return type == vh::definecore::kImportSeepageMesh || type == vh::definecore::kImportStressMesh;
}

}  // namespace

int ReadSlopeImport(FileReader& file, SlopeProblem& problem, std::string& line, int type,
                    const SlopeImportReaders& imports) {
    if (IsMeshImport(type)) {
        if (!imports.mesh || !imports.mesh(file, problem, line)) return 0;
        // Set with the mesh, after any reset an unreadable drawing file asked for: the flag never parts
        // from the mesh.
        problem.meshPresent = !problem.meshNodes.Slots().empty();
        problem.settings.poreOption = type == vh::definecore::kImportSeepageMesh
                                          ? PorePressureOption::SeepageHeads
                                          : PorePressureOption::StressPressures;
        return 1;
    }
    if (type == vh::definecore::kImportOlderFile && imports.settingsFile)
        return imports.settingsFile(file, problem, line);
    return 0;
}

int AcceptSlopeImport(const std::string& path, int type, const SlopeImportReaders& imports) {
    if (!IsMeshImport(type) || !imports.mesh) return 1;
    // Read once aside: a file without a mesh would otherwise leave an untitled problem with nothing in it
    // and the pore pressures of results that cannot exist.
    const int fd = vh::OpenRegularFileForReading(path, vh::ReadRules{});
    if (fd < 0) return 1;
    int read = 0;
    bool anyNode = false;
    try {
        SlopeProblem aside;
        std::string line;
        FileReader reader(fd);
        read = imports.mesh(reader, aside, line);
        vh::framework::ReleaseFileReader(reader);
        anyNode = !aside.meshNodes.Slots().empty();
    } catch (const std::bad_alloc&) {
        read = 0;
    }
    vh::CloseFile(fd);
    if (!read || anyNode) return 1;
    vh::framework::ShowResourceMessageWithText(vh::framework::MessageOwner(), kNoMeshContainedMessage, path);
    return 0;
}

}  // namespace vh::slope
