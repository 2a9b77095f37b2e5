/*
 * Puts a transport run's results on disk. For a saved step, the point, node or particle tables in
 * job.run and job.problem are turned into fixed rows, each file is written under a temporary name,
 * and CommitStepFiles then puts the set in place together. Around the steps, one function clears
 * an earlier run's outputs, one records the state the run starts from, and one removes that start
 * again when a failed run saved nothing. File names and headers follow run.currentStep and
 * run.startStep, so both must be set before these calls. The int functions give 1 when done or
 * when there is nothing to write, 0 on failure.
 */
#include "transport/solve/transport_result_files.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/data_file_name.h"
#include "platform/base/paths.h"
#include "platform/base/string_table.h"
#include "solvecore/held_output_files.h"
#include "solvecore/ordered_rows.h"
#include "solvecore/result_housekeeping.h"
#include "transport/files/transport_result_writers.h"
#include "transport/solve/transport_element_matrices.h"
#include "transport/solve/transport_flux_sections.h"
#include "transport/solve/transport_messages.h"

namespace vh::transport {

namespace {

using vh::solvecore::HeldOutputFiles;
using vh::solvecore::OutputFileMessages;

// Gives the open, close and write messages for a kind of file, in that order. The write message is
// the same for every kind. The default serves the concentration file, so a kind added without its
// own case would report its failures as that file's.
OutputFileMessages MessagesOf(TransportResultKind kind) {
    switch (kind) {
        case TransportResultKind::PecletCourant:
            return {kMsgCannotOpenPecletCourantFile, kMsgCannotClosePecletCourantFile,
                    kMsgCannotWriteToBuffer};
        case TransportResultKind::Dispersion:
            return {kMsgCannotOpenDispersionFile, kMsgCannotCloseDispersionFile, kMsgCannotWriteToBuffer};
        case TransportResultKind::Mass:
            return {kMsgCannotOpenMassFile, kMsgCannotCloseMassFile, kMsgCannotWriteToBuffer};
        case TransportResultKind::MassFlux:
            return {kMsgCannotOpenMassFluxFile, kMsgCannotCloseMassFluxFile, kMsgCannotWriteToBuffer};
        case TransportResultKind::Particle:
            return {kMsgCannotOpenParticleFile, kMsgCannotCloseParticleFile, kMsgCannotWriteToBuffer};
        case TransportResultKind::ParticleProperty:
            return {kMsgCannotOpenParticlePropertyFile, kMsgCannotCloseParticlePropertyFile,
                    kMsgCannotWriteToBuffer};
        default:
            return {kMsgCannotOpenConcentrationFile, kMsgCannotCloseConcentrationFile,
                    kMsgCannotWriteToBuffer};
    }
}

// Held under its temporary name until every file of the step is whole.
bool WriteHeld(const TransportJob& job, TransportResultKind kind,
               const std::function<bool(ResultLineSink& out)>& body, HeldOutputFiles& held) {
    // The name comes from the data file, the kind's letter and run.currentStep, so the step must
    // not change between the files of one set.
    return held.Write(
        TransportStepFileName(job.problem.dataFilePath, TransportResultLetter(kind), job.run.currentStep),
        MessagesOf(kind), body);
}

// Reads the run as it stands at the moment of the call: a header made before the totals are
// updated carries the old ones. particleCount is left alone, and the initial-state writers replace
// step and elapsedTime afterwards.
TransportResultHeader HeaderOf(const TransportJob& job) {
    const TransportProblem& p = job.problem;
    TransportResultHeader header;
    header.title = p.title;
    header.comments = p.comments;
    header.savedDate = p.date;
    header.savedTime = p.time;
    header.step = job.run.currentStep;
    header.elapsedTime = job.StepTime();
    header.fluidMass = job.run.totalDissolved;
    header.solidMass = job.run.totalAdsorbed;
    return header;
}

// The rows of element e from the point tables, each row's reals taken as `value(g, k)`.
template <class Value>
int PointRows(const TransportJob& job, int e, TransportPointRow* rows, Value value) {
    // The element's integrationOrder is used here as its number of points. The caller's array
    // holds kMaxTransportElementPoints rows, so a count outside that range gives -1 before
    // anything is written to it.
    const int count = job.problem.elements[static_cast<std::size_t>(e)].integrationOrder;
    if (count < 0 || count > kMaxTransportElementPoints) return -1;
    for (int g = 0; g < count; ++g) {
        // Tables are indexed from 0 but the file numbers elements and points from 1: e = 0, g = 2
        // becomes element 1, point 3.
        rows[g] = TransportPointRow{e + 1, g + 1, 6, {}};
        // All six reals are asked for whatever the kind, so `value` must answer for k = 0 to 5,
        // with a filler where a file has fewer columns.
        for (int k = 0; k < 6; ++k) rows[g].reals[k] = value(g, k);
    }
    return count;
}

// The rows of items 0 .. count - 1 (nodes or elements), made on several threads a range at a time and
// written in the items' order: each item's rows read the solved state alone.
template <class AddItemRows>
bool WriteItemRows(const TransportJob& job, ResultLineSink& out, int count, AddItemRows addItemRows) {
    // Every file of the run builds its rows in the same run.resultRows blocks, so two files must
    // not be written at the same time.
    return vh::solvecore::WriteItemRowsInOrder(out, count, addItemRows, job.run.resultRows);
}

// A file of integration-point rows of every element, element e's rows given by rowsOf(e, rows). An element
// whose rows could not be made leaves the file incomplete, and it is not kept.
template <class RowsOf>
bool WritePointRowsFile(const TransportJob& job, ResultLineSink& out, const TransportResultHeader& header,
                        TransportResultKind kind, RowsOf rowsOf) {
    // The heading goes out before any row; if it fails, no rows are made.
    if (!WriteTransportResultHead(out, header, kind)) return false;
    // Atomic because the rows of different elements are made on several threads, and any of them
    // may find a bad element.
    std::atomic<bool> incomplete{false};
    return WriteItemRows(job, out, job.problem.ElementCount(),
                         [&](int e, vh::FixedRow& line, vh::solvecore::RowBlock& block) {
                             TransportPointRow rows[kMaxTransportElementPoints];
                             const int count = rowsOf(e, rows);
                             // A count of 0 is not an error: the element simply adds no rows. The
                             // upper bound is tested again here because rowsOf can be any
                             // callable, not just one built on PointRows.
                             if (count < 0 || count > kMaxTransportElementPoints) {
                                 // Returning leaves this element only; the others are still
                                 // formatted. The flag is read after WriteItemRows has returned,
                                 // on the right of the &&, so by then every element has had its
                                 // say.
                                 incomplete.store(true);
                                 return;
                             }
                             for (int g = 0; g < count; ++g)
                                 block.Add(FormatTransportPointRow(line, kind, rows[g]));
                         }) &&
           !incomplete.load();
}

// The particles' paths as the particle file's rows: every point of the step's path, or the one point a
// particle stands at (the initial state).
std::vector<std::vector<TransportParticleRow>> ParticleRows(const TransportProblem& p, bool initial) {
    // One entry per particle from the outset, so paths[k] stays particle k's even when its path is
    // empty and it adds no rows.
    std::vector<std::vector<TransportParticleRow>> paths(p.particles.size());
    for (std::size_t k = 0; k < p.particles.size(); ++k) {
        const TransportParticle& particle = p.particles[k];
        const auto row = [&](const ParticlePathPoint& point) {
            TransportParticleRow r;
            r.x = point.x;
            r.y = point.y;
            r.element = point.element;
            r.elapsedTime = point.elapsedTime;
            r.distance = point.distance;
            return r;
        };
        if (initial) {
            // The braces fill a ParticlePathPoint in its own member order, with the element last.
            // TransportParticle keeps its element before the time and distance, so reordering
            // either struct needs care here.
            paths[k].push_back(
                row({particle.x, particle.y, particle.elapsedTime, particle.distance, particle.element}));
            continue;
        }
        // The path holds only the points of the step last tracked, so each step's file carries
        // that step's stretch and not the whole journey.
        for (const ParticlePathPoint& point : particle.path) paths[k].push_back(row(point));
    }
    return paths;
}

// Some of a step's files in place, the others not: none of them stays.
int CommitStepFiles(const TransportJob& job, HeldOutputFiles& held, std::string_view letters) {
    // A failed commit may already have given some files their final names, so the step's files
    // with these letters are removed and the step counts as failed.
    if (held.Commit()) return 1;
    vh::solvecore::RemoveStepFiles(job.problem.basePath, letters, job.run.currentStep);
    return 0;
}

// The order advection, dispersion, stored, decayed must match the members of TransportFluxSums;
// the same order is used for each crossing below.
TransportFluxSums SumsOf(const TransportFluxTally& t) {
    return {t.advection, t.dispersion, t.stored, t.decayed};
}

}  // namespace

// Writes the files of an advection-dispersion step one after another into a single held set. Any
// failure returns 0 before CommitStepFiles, so no file of the step gets its final name.
int WriteTransportStepFiles(const TransportJob& job) {
    const TransportProblem& p = job.problem;
    TransportRunState& run = job.run;
    const TimeStepRecord* step = job.Step();
    // A step outside the table or not marked for saving counts as success: nothing is written and
    // the run can carry on.
    if (step == nullptr || step->saveFlag == 0) return 1;
    HeldOutputFiles held(job.channel);

    // PointValue takes the quantity before the point, while this lambda takes the point first. The
    // tables are stored per element, quantity by quantity, so swapping the two would read another
    // quantity's value.
    const auto coefficient = [&](int e, int g, int q) {
        return double{job.PointValue(run.coefficients, kPointCoefficients, e, q, g)};
    };
    if (!WriteHeld(
            job, TransportResultKind::PecletCourant,
            [&](ResultLineSink& out) {
                return WritePointRowsFile(job, out, HeaderOf(job), TransportResultKind::PecletCourant,
                                          [&](int e, TransportPointRow* rows) {
                                              return PointRows(job, e, rows, [&](int g, int k) {
                                                  // Four columns are real and the two zeros only pad
                                                  // the array to six. Index 0 is kDxx, so the test k <
                                                  // 4 is what keeps a dispersion coefficient out of
                                                  // the last two columns.
                                                  constexpr int kColumns[] = {kPecletX,  kPecletY, kCourantX,
                                                                              kCourantY, 0,        0};
                                                  return k < 4 ? coefficient(e, g, kColumns[k]) : 0.0;
                                              });
                                          });
            },
            held)) {
        return 0;
    }
    if (!WriteHeld(
            job, TransportResultKind::Dispersion,
            [&](ResultLineSink& out) {
                return WritePointRowsFile(
                    job, out, HeaderOf(job), TransportResultKind::Dispersion,
                    [&](int e, TransportPointRow* rows) {
                        return PointRows(job, e, rows, [&](int g, int k) {
                            // Columns 0 and 1 are the Darcy velocity in x and y, column 2 the
                            // water content. Columns 3, 4 and 5 become kDxx + 0, 1 and 2, that is
                            // Dxx, Dyy and Dxy, which relies on those three enumerators staying
                            // consecutive.
                            switch (k) {
                                case 0:
                                case 1:
                                    return double{job.PointValue(run.velocity, 2, e, k, g)};
                                case 2:
                                    return double{job.PointValue(run.waterContent, 1, e, 0, g)};
                                default:
                                    return coefficient(e, g, kDxx + (k - 3));
                            }
                        });
                    });
            },
            held)) {
        return 0;
    }
    // Must come before the mass file, whose rows are read from run.masses.
    ComputeElementMasses(job);
    if (!WriteHeld(
            job, TransportResultKind::Mass,
            [&](ResultLineSink& out) {
                return WritePointRowsFile(
                    job, out, HeaderOf(job), TransportResultKind::Mass, [&](int e, TransportPointRow* rows) {
                        return PointRows(job, e, rows, [&](int g, int k) {
                            // Maps the file's column order to the table's: column 0 is
                            // kPointConcentration, slot 7 of the table, and column 1 is
                            // kTotalMass, slot 0. Changing this list changes the file's columns,
                            // not the table.
                            constexpr int kColumns[] = {kPointConcentration, kTotalMass,       kFluidMass,
                                                        kSolidMass,          kAdsorptionSlope, kAdsorbed};
                            return double{job.PointValue(run.masses, kPointMasses, e, kColumns[k], g)};
                        });
                    });
            },
            held)) {
        return 0;
    }
    // Without flux sections no mass flux file is made for the step, and that is not a failure.
    if (!p.fluxSections.empty()) {
        // The sums have to be worked out first, since run.fluxTallies is what the copy below
        // reads.
        if (!ComputeTransportFluxSectionSums(job)) return 0;
        std::vector<TransportSectionSums> sections(run.fluxTallies.size());
        for (std::size_t s = 0; s < sections.size(); ++s) {
            const TransportFluxTally& tally = run.fluxTallies[s];
            sections[s].sums = SumsOf(tally);
            // Only the total decay of a crossing goes to the file; its split into fluidDecay and
            // adsorbedDecay stays in memory.
            for (const TransportFluxCrossing& c : tally.crossings)
                sections[s].crossings.push_back(
                    {c.element, {c.advection, c.dispersion, c.stored, c.decayed}});
        }
        if (!WriteHeld(
                job, TransportResultKind::MassFlux,
                [&](ResultLineSink& out) { return WriteTransportFluxFile(out, HeaderOf(job), sections); },
                held))
            return 0;
    }
    // The node values are gathered into one array per column, the doubles narrowed to float, so
    // that the row makers on several threads only read finished arrays.
    std::vector<float> concentration(p.nodes.size()), massFlux(p.nodes.size()), sumMass(p.nodes.size()),
        head(p.nodes.size()), waterFlux(p.nodes.size());
    for (std::size_t i = 0; i < p.nodes.size(); ++i) {
        concentration[i] = static_cast<float>(p.concentrations[i].current);
        // run.massFlux may be shorter than the node table, for instance still empty; the nodes
        // beyond its end are written with a flux of 0.
        massFlux[i] = i < run.massFlux.size() ? static_cast<float>(run.massFlux[i]) : 0.0f;
        sumMass[i] = static_cast<float>(p.concentrations[i].sumMass);
        head[i] = p.nodes[i].totalHead;
        waterFlux[i] = p.nodes[i].waterFlux;
    }
    if (!WriteHeld(
            job, TransportResultKind::Concentration,
            [&](ResultLineSink& out) {
                if (!WriteTransportResultHead(out, HeaderOf(job), TransportResultKind::Concentration))
                    return false;
                const TransportNodeColumns columns{concentration, massFlux, sumMass, head, waterFlux};
                return WriteItemRows(
                    job, out, p.NodeCount(), [&](int i, vh::FixedRow& line, vh::solvecore::RowBlock& block) {
                        block.Add(FormatTransportConcentrationRow(
                            line, TransportConcentrationRowAt(columns, static_cast<std::size_t>(i))));
                    });
            },
            held)) {
        return 0;
    }
    // Every file of the step is whole: put them in place together.
    return CommitStepFiles(job, held, "nkbqc");
}

// The particle-tracking counterpart of WriteTransportStepFiles: the paths and the point properties
// of the step, held and committed as a pair. Both files share one header, which here also needs
// the particle count.
int WriteParticleStepFiles(const TransportJob& job) {
    const TransportProblem& p = job.problem;
    TransportRunState& run = job.run;
    const TimeStepRecord* step = job.Step();
    if (step == nullptr || step->saveFlag == 0) return 1;
    TransportResultHeader header = HeaderOf(job);
    header.particleCount = static_cast<int>(p.particles.size());
    HeldOutputFiles held(job.channel);
    std::vector<std::vector<TransportParticleRow>> paths;
    try {
        // Every path of the step is copied before a file is opened, which can be large with many
        // particles, so running out of memory is reported and ends in 0 instead of an exception.
        paths = ParticleRows(p, false);
    } catch (const std::bad_alloc&) {
        job.Message(kMsgNoMemory);
        return 0;
    }
    if (!WriteHeld(
            job, TransportResultKind::Particle,
            [&](ResultLineSink& out) { return WriteTransportParticleFile(out, header, paths); }, held) ||
        !WriteHeld(
            job, TransportResultKind::ParticleProperty,
            [&](ResultLineSink& out) {
                return WritePointRowsFile(
                    job, out, header, TransportResultKind::ParticleProperty,
                    [&](int e, TransportPointRow* rows) {
                        return PointRows(job, e, rows, [&](int g, int k) {
                            // Columns 0 to 3 are velocity x, velocity y, water content and
                            // pore-water pressure; 4 and 5 are filled with 0 because PointRows
                            // always asks for six.
                            switch (k) {
                                case 0:
                                case 1:
                                    return double{job.PointValue(run.velocity, 2, e, k, g)};
                                case 2:
                                    return double{job.PointValue(run.waterContent, 1, e, 0, g)};
                                case 3:
                                    return double{job.PointValue(run.pressure, 1, e, 0, g)};
                                default:
                                    return 0.0;
                            }
                        });
                    });
            },
            held)) {
        return 0;
    }
    return CommitStepFiles(job, held, "pa");
}

// Clears what an earlier run left from the start step on, before this run writes. Steps before the
// start step are outside the range: with startStep 4, deletion begins at step 4.
int DeleteOldTransportOutputs(const TransportJob& job) {
    const TransportProblem& p = job.problem;
    int dot = 0, length = 0;
    // On success `dot` is the index of the extension's first letter, one past the dot itself. For
    // "slope.abc" it is 6, so substr(0, dot - 1) below gives "slope".
    if (!vh::framework::FindFileExtension(p.dataFilePath, dot, length, kMsgInvalidDataFileName, nullptr)) {
        job.Message(kMsgInvalidDataFileName);
        return 0;
    }
    // The letters depend on the analysis kind, so a particle-tracking run leaves the concentration
    // files alone and the other way round. They must match the sets given to CommitStepFiles.
    const std::string_view letters = p.analysisKind == kParticleTracking ? "pa" : "cbqnk";
    const std::string kept = vh::solvecore::DeleteEarlierOutputs(
        p.dataFilePath.substr(0, static_cast<std::size_t>(dot - 1)),
        {letters, std::max(1, job.run.startStep), true, false}, kStrDeletingOldOutputs,
        [&job](std::string_view line) { job.channel.PanelLine(line); });
    // `kept` names an output that could not be deleted; empty means all went.
    if (kept.empty()) return 1;
    // An earlier run's step left beside the new results would be shown as this run's (Mirren3 lists it).
    job.Message(kMsgCannotDeleteOldOutput, kept);
    return 0;
}

namespace {

// The four-iterator std::equal also compares lengths, so a name that merely begins like the other
// does not match. The casts are needed because std::tolower is undefined for negative char values.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Whether the run goes on from a saved step of its own problem.
bool GoesOnFromOwnStep(const TransportJob& job, const InitialStateChoice& choice) {
    // Each analysis starts from its own kind of file, so only that choice is looked at.
    const std::string& chosen =
        job.problem.analysisKind == kParticleTracking ? choice.particleFile : choice.concentrationFile;
    // A later start step alone is not enough: the chosen file must also share the data file's path
    // up to the extension. Starting at step 4 from another problem's results gives false, and the
    // start is then written as initial files.
    return job.run.startStep > 1 && !chosen.empty() &&
           SameIgnoringCase(vh::framework::PathWithoutExtension(chosen),
                            vh::framework::PathWithoutExtension(job.problem.dataFilePath));
}

// The particles where they stand as the run begins (".pin"), one row each.
int WriteParticleInitialFile(const TransportJob& job) {
    const TransportProblem& p = job.problem;
    // The state a run begins from is the end of the step before it: startStep 4 gives step 3, and
    // startStep 1 gives step 0, the initial state.
    const int step = std::max(0, job.run.startStep - 1);
    TransportResultHeader header = HeaderOf(job);
    header.step = step;
    // Step 3 takes its time from slot 2 of the table. Step 0 has no record, so its time is the
    // first step's end less its increment: 12 - 2 = 10, not necessarily 0. An empty table gives 0.
    header.elapsedTime =
        step >= 1 && step <= static_cast<int>(p.timeSteps.size())
            ? p.timeSteps[static_cast<std::size_t>(step - 1)].elapsedTime
            : (p.timeSteps.empty() ? 0.0f : p.timeSteps[0].elapsedTime - p.timeSteps[0].increment);
    header.particleCount = static_cast<int>(p.particles.size());
    const std::vector<std::vector<TransportParticleRow>> paths = ParticleRows(p, true);
    return vh::solvecore::WriteWholeOutputFile(
               job.channel, TransportInitialFileName(p.dataFilePath, 'p'),
               MessagesOf(TransportResultKind::Particle),
               [&](ResultLineSink& out) { return WriteTransportParticleFile(out, header, paths); })
               ? 1
               : 0;
}

}  // namespace

// Records the state the run starts from. The concentration file is required and its failure gives
// 0; the companion files copied from the chosen start are optional, and a failed copy only tells
// the user.
int WriteTransportInitialFiles(const TransportJob& job, const InitialStateChoice& choice) {
    const TransportProblem& p = job.problem;
    const TransportRunState& run = job.run;
    const std::string& chosen = choice.concentrationFile;
    // A run that goes on from its own saved step already has that step's files as its start, so no
    // initial files are written. The test comes before the particle branch and so covers both
    // kinds of analysis.
    if (GoesOnFromOwnStep(job, choice)) return 1;
    if (p.analysisKind == kParticleTracking) return WriteParticleInitialFile(job);
    const int step = std::max(0, run.startStep - 1);
    TransportResultHeader header = HeaderOf(job);
    // HeaderOf has filled in the current step and its time; both are replaced by those of the
    // state before the start step.
    header.step = step;
    header.elapsedTime =
        step >= 1 && step <= static_cast<int>(p.timeSteps.size())
            ? p.timeSteps[static_cast<std::size_t>(step - 1)].elapsedTime
            : (p.timeSteps.empty() ? 0.0f : p.timeSteps[0].elapsedTime - p.timeSteps[0].increment);
    std::vector<float> concentration(p.nodes.size()), sumMass(p.nodes.size()), head(p.nodes.size()),
        waterFlux(p.nodes.size());
    for (std::size_t i = 0; i < p.nodes.size(); ++i) {
        concentration[i] = static_cast<float>(p.concentrations[i].current);
        sumMass[i] = static_cast<float>(p.concentrations[i].sumMass);
        head[i] = p.nodes[i].totalHead;
        waterFlux[i] = p.nodes[i].waterFlux;
    }
    if (!vh::solvecore::WriteWholeOutputFile(
            job.channel, TransportInitialFileName(p.dataFilePath, 'c'),
            MessagesOf(TransportResultKind::Concentration), [&](ResultLineSink& out) {
                // The mass flux column is left empty: it belongs to a solved step, and the run has
                // not solved one yet.
                return WriteTransportConcentrationFile(out, header,
                                                       {concentration, {}, sumMass, head, waterFlux});
            }))
        return 0;
    // With no chosen file the start did not come from saved results, so there are no companions to
    // copy.
    if (chosen.empty()) return 1;
    int dot = 0, length = 0;
    if (!vh::framework::FindFileExtension(chosen, dot, length, kMsgInvalidDataFileName, nullptr)) {
        job.Message(kMsgInvalidDataFileName);
        return 0;
    }
    for (const char letter : {'b', 'q', 'n', 'k'}) {
        std::string from = chosen;
        // Swapping the extension's first letter gives the companion's name: "slope.cin" becomes
        // "slope.bin", then "slope.qin" and so on. The rest of the extension is kept, so the
        // companions belong to the same saved state.
        from[static_cast<std::size_t>(dot)] = letter;
        const std::string to = TransportInitialFileName(p.dataFilePath, letter);
        // A copy of an earlier run's start must not pass for this one's: without its own it goes.
        if (!vh::solvecore::OutputExists(from)) {
            vh::solvecore::RemoveOutput(to);
            continue;
        }
        if (vh::solvecore::CopyWholeFile(from, to)) continue;
        // A copy that broke off may have left part of a file, which must not be taken for a whole
        // one.
        vh::solvecore::RemoveOutput(to);
        // The run can go on without it, but the user is told which start the display will lack.
        job.channel.PanelLine(vh::LoadResString(kStrCompanionNotCopied) +
                              std::string(vh::FileNamePart(from)));
    }
    return 1;
}

// After a failed run, removes the initial files unless they still serve something. They stay when
// this run saved at least one step, since that step's results need their start, and when the run
// went on from its own step.
void RemoveOutputsOfFailedTransportRun(const TransportJob& job, const InitialStateChoice& choice) {
    const TransportProblem& p = job.problem;
    const TransportRunState& run = job.run;
    const bool particles = p.analysisKind == kParticleTracking;
    // The steps from the start step on were deleted when the run began and a step that fails takes its
    // files with it: a concentration (particle) file of those steps is a step this run saved.
    for (int step = std::max(1, run.startStep); step <= run.currentStep; ++step)
        if (vh::solvecore::OutputExists(TransportStepFileName(p.dataFilePath, particles ? 'p' : 'c', step)))
            return;
    // In this case WriteTransportInitialFiles wrote nothing, so any initial files present belong
    // to the earlier run whose steps are still there.
    if (GoesOnFromOwnStep(job, choice)) return;
    vh::solvecore::RemoveInitialStateFiles(p.basePath, particles ? "p" : "cbqnk");
}

// Picks the set of files by analysis kind; every kind but particle tracking gets the concentration
// set.
int TransportResultFiles::Write(const TransportJob& job) {
    return job.problem.analysisKind == kParticleTracking ? WriteParticleStepFiles(job)
                                                         : WriteTransportStepFiles(job);
}

}  // namespace vh::transport
