#include "transport/solve/transport_initial_state.h"

#include <cmath>
#include <new>

#include "framework/core/data_file_input.h"
#include "framework/core/data_file_name.h"
#include "framework/core/file_helpers.h"
#include "framework/core/line_input.h"
#include "framework/core/seepage_result_rows.h"
#include "platform/base/number_parse.h"
#include "transport/files/transport_result_layouts.h"
#include "transport/files/transport_result_readers.h"
#include "transport/solve/transport_messages.h"

using namespace vh::framework;

namespace vh::transport {

namespace {

// Lines through the rule of a result file's table.
bool SkipToRule(LineInput& in) {
    for (;;) {
        if (in.Next() != 1) return false;
        if (LineStartsWith(in.TrimmedLine(), "==============")) return true;
    }
}

// After the last row: the file ends, or a line follows that names no further node.
bool NoFurtherNode(LineInput& in, long long count) {
    if (!in.LastLineEnded()) return false;
    if (in.Next() != 1) return true;
    long long number = 0;
    return !(vh::ScanNumbers(in.Line(), "%lld", &number) == 1 && number > count);
}

int ReadConcentrationFile(const TransportJob& job, const InitialStateChoice& choice) {
    TransportProblem& p = job.problem;
    if (!FileExists(choice.concentrationFile.c_str())) {
        job.Message(kMsgFileDoesNotExist, "\n" + choice.concentrationFile);
        return 0;
    }
    LineInput in(kDataFileLineChars);
    if (!in.Open(choice.concentrationFile)) {
        job.Message(kMsgCannotOpenConcentrationFile);
        return 0;
    }
    const auto cannotRead = [&] {
        job.Message(kMsgCannotReadConcentrationFile, in.Line());
        return 0;
    };
    const auto mismatch = [&] {
        job.Message(kMsgConcentrationFileMismatch);
        return 0;
    };
    if (!SkipToRule(in)) return cannotRead();
    std::vector<double>& massFlux = job.run.massFlux;
    massFlux.assign(p.nodes.size(), 0.0);
    for (int i = 1; i <= p.NodeCount(); ++i) {
        const int got = in.Next();
        if (got < 0) return cannotRead();
        if (got == 0) return mismatch();
        TransportConcentrationRow row;
        const int values = ParseTransportConcentrationRow(in.Line(), row);
        if (values < 2) return cannotRead();
        // A file of another mesh, or of the nodes in another order, would place its values at other nodes.
        if (row.node != i) return mismatch();
        NodeConcentration& c = p.concentrations[static_cast<std::size_t>(i - 1)];
        c.current = c.previous = row.concentration;
        c.sumMass = choice.useSumMass ? row.sumMass : 0;
        massFlux[static_cast<std::size_t>(i - 1)] = row.massFlux;
        TransportNode& node = p.nodes[static_cast<std::size_t>(i - 1)];
        node.totalHead = static_cast<float>(row.totalHead);
        node.waterFlux = static_cast<float>(row.waterFlux);
    }
    if (!in.LastLineEnded()) return cannotRead();
    return NoFurtherNode(in, p.NodeCount()) ? 1 : mismatch();
}

int ReadInitialHeads(const TransportJob& job, const std::string& path) {
    TransportProblem& p = job.problem;
    LineInput in(kDataFileLineChars);
    if (!in.Open(path)) {
        job.Message(kMsgCannotOpenHeadFile);
        return 0;
    }
    const auto cannotRead = [&] {
        job.Message(kMsgCannotReadHeadFile, std::string(in.Line()) + "\n" + path);
        return 0;
    };
    if (!SkipToRule(in)) return cannotRead();
    for (int i = 1; i <= p.NodeCount(); ++i) {
        if (in.Next() != 1) return cannotRead();
        SeepageHeadRowValues row;
        if (!SeepageHeadRowWhole(ParseSeepageHeadRow(in.Line(), row)) || row.node != i ||
            !std::isfinite(row.head))
            return cannotRead();
        p.nodes[static_cast<std::size_t>(i - 1)].totalHead = row.head;
    }
    return NoFurtherNode(in, p.NodeCount()) ? 1 : cannotRead();
}

// Each particle's block of rows in a particle file of the step before the start: the last row of the
// block is where the particle stood. Blocks are matched to particles by their numbers.
int ReadParticleFile(const TransportJob& job, const std::string& path) {
    TransportProblem& p = job.problem;
    const auto countDiffers = [&] {
        job.Message(kMsgParticleCountDiffers);
        return 0;
    };
    if (p.particles.empty()) return countDiffers();
    if (!FileExists(path.c_str())) {
        job.Message(kMsgFileDoesNotExist, "\n" + path);
        return 0;
    }
    // A path row runs to 97 characters: a shorter cut would end its speed inside the number.
    LineInput in(kTransportResultLineChars);
    if (!in.Open(path)) {
        job.Message(kMsgCannotOpenParticleFile);
        return 0;
    }
    const auto cannotRead = [&] {
        job.Message(kMsgCannotReadParticleFile, in.Line());
        return 0;
    };
    if (!SkipToRule(in)) return cannotRead();
    for (std::size_t k = 0; k < p.particles.size(); ++k) {
        TransportParticleRow row;
        int rows = 1;
        for (int r = 0; r < rows; ++r) {
            if (in.Next() != 1) return cannotRead();
            // A row that does not read is the particle file's fault, told with its line.
            if (ParseTransportParticleRow(in.Line(), row) != kTransportParticleValues) return cannotRead();
            if (r == 0) {
                if (row.pointCount < 1 || row.pointCount > 100000000) return countDiffers();
                rows = row.pointCount;
            }
            // Each row by its numbers: a block cut short or run into the next would end on another place.
            if (row.particle != static_cast<int>(k + 1) || row.point != r + 1 || row.pointCount != rows)
                return countDiffers();
        }
        if (row.element < 0 || row.element > p.ElementCount()) return countDiffers();
        TransportParticle& particle = p.particles[k];
        particle.x = row.x;
        particle.y = row.y;
        particle.element = row.element;
        particle.elapsedTime = row.elapsedTime;
        particle.distance = row.distance;
    }
    // A last row cut off inside a number would give that number another value.
    if (!in.LastLineEnded()) return cannotRead();
    // The blocks of further particles: the file of another problem.
    return NoFurtherNode(in, static_cast<long long>(p.particles.size())) ? 1 : countDiffers();
}

}  // namespace

int ReadTransportInitialConditions(const TransportJob& job, const InitialStateChoice& choice) {
    TransportProblem& p = job.problem;
    try {
        if (p.analysisKind == kParticleTracking) {
            // A run from a later step goes on from where the particles stood at the step before.
            if (job.run.startStep > 1) return ReadParticleFile(job, choice.particleFile);
            for (TransportParticle& particle : p.particles) {
                particle.elapsedTime = job.StepTime();
                particle.distance = 0;
            }
            return 1;
        }
        if (!choice.concentrationFile.empty()) return ReadConcentrationFile(job, choice);
        if (!choice.seepageDataPath.empty()) {
            const std::string heads = PathWithExtension(
                choice.seepageDataPath, p.seepage.analysisKind == kSteadySeepage ? ".h00" : ".hin");
            if (FileExists(heads.c_str())) return ReadInitialHeads(job, heads);
        }
    } catch (const std::bad_alloc&) {
        job.Message(kMsgNoMemory);
        return 0;
    }
    for (TransportNode& node : p.nodes) node.totalHead = p.view == kPlanView ? node.z : node.y;
    return 1;
}

}  // namespace vh::transport
