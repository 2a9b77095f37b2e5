/*
 * Decides whether the step in the tables can be kept, by comparing a stored record with the
 * present request, the file stamps and two hashes. RememberLoadedStep fills the record from the
 * tables as they stand, LoadedStepStillHeld tests it without changing it, and ForgetLoadedStep
 * puts a blank one in its place. Hashes can be compared only because both sides walk the tables in
 * the same order.
 */
#include "contourcore/results/loaded_step_reuse.h"

#include <cstring>

#include "contourcore/fieldtables/result_field_tables.h"
#include "platform/base/content_hash.h"

namespace vh::contourcore {

namespace {

// Fields gathered into a buffer and hashed a buffer at a time: millions of small records.
class FieldHash {
  public:
    // Copies raw bytes, so T must be plain data and no larger than the 16384-byte buffer. Adding a
    // record field by field keeps the padding between its fields out of the hash.
    template <typename T>
    void Add(const T& field) {
        if (used_ + sizeof(T) > sizeof(buffer_)) Flush();
        std::memcpy(buffer_ + used_, &field, sizeof(T));
        used_ += sizeof(T);
    }
    // What is buffered goes first, so the bytes are hashed in the order of the calls.
    void AddBytes(const void* bytes, std::size_t count) {
        Flush();
        hash_.Add(bytes, count);
    }
    std::uint64_t Value() {
        Flush();
        return hash_.Value();
    }

  private:
    void Flush() {
        if (used_ > 0) hash_.Add(buffer_, used_);
        used_ = 0;
    }
    vh::ContentHash hash_;
    unsigned char buffer_[1 << 14];
    std::size_t used_ = 0;
};

// Two stamps that are both not valid count as the same; one valid and one not always differ.
bool SameStamp(const vh::FileFingerprint& a, const vh::FileFingerprint& b) {
    return a.valid == b.valid && (!a.valid || vh::SameFileFingerprint(a, b));
}

}  // namespace

std::uint64_t HashStepTables(const ResultProblem& problem) {
    FieldHash hash;
    hash.Add(problem.nodes.size());
    hash.Add(problem.elements.size());
    hash.Add(problem.materials.size());
    hash.Add(FieldOf(problem).fluxSections.size());
    hash.Add(problem.analysisView);
    hash.Add(problem.unitWeightOfWater);
    // primaryValue is left out because a load writes it; HashStepValues covers it. displayValue is
    // in neither hash, so contouring another quantity does not make the step count as changed.
    for (const ResultNode& n : problem.nodes) {
        hash.Add(n.number);
        hash.Add(n.x);
        hash.Add(n.y);
        hash.Add(n.z);
    }
    for (const ResultElement& e : problem.elements) {
        hash.Add(e.number);
        hash.Add(e.nodes);
        hash.Add(e.material);
        hash.Add(e.integrationOrder);
        hash.Add(e.xInfinity);
        hash.Add(e.yInfinity);
    }
    for (const ResultMaterial& m : problem.materials) {
        hash.Add(m.hidden);
        hash.Add(m.number);
        hash.Add(m.model);
        hash.Add(m.thirdCode);
        hash.Add(m.reals);
    }
    for (const FluxSectionRecord& s : FieldOf(problem).fluxSections) hash.Add(s.number);
    return hash.Value();
}

std::uint64_t HashStepValues(const ResultProblem& problem) {
    FieldHash hash;
    hash.Add(FieldOf(problem).nodeValues.size());
    for (const ResultNode& n : problem.nodes) hash.Add(n.primaryValue);
    hash.AddBytes(FieldOf(problem).nodeValues.data(),
                  FieldOf(problem).nodeValues.size() * sizeof(ResultNodeValues));
    for (const FluxSectionRecord& s : FieldOf(problem).fluxSections) hash.Add(s.totalFlux);
    return hash.Value();
}

bool LoadedStepStillHeld(const ResultProblem& problem, const std::string& stepPath, int flags,
                         const std::vector<vh::FileFingerprint>& stamps) {
    const LoadedStepRecord& kept = FieldOf(problem).loadedStepRecord;
    // The cheap comparisons come first, and the hashes over whole tables are worked out only when
    // all else agrees. Equal sizes also keep the index in the loop below within both lists.
    if (!kept.valid || kept.stepPath != stepPath || kept.flags != flags || kept.files.size() != stamps.size())
        return false;
    // Stamps are compared by position, so the caller must list the files in the same order each
    // time.
    for (std::size_t i = 0; i < stamps.size(); ++i) {
        if (!SameStamp(kept.files[i], stamps[i])) return false;
    }
    return HashStepTables(problem) == kept.tables && HashStepValues(problem) == kept.values;
}

void RememberLoadedStep(ResultProblem& problem, const std::string& stepPath, int flags,
                        std::vector<vh::FileFingerprint> stamps, std::vector<std::string> missingFiles,
                        float elapsedTime) {
    LoadedStepRecord& kept = FieldOf(problem).loadedStepRecord;
    kept.stepPath = stepPath;
    kept.flags = flags;
    kept.files = std::move(stamps);
    kept.missingFiles = std::move(missingFiles);
    // Taken from the problem, not from an argument, so the load must have set stepFilesRead before
    // this call.
    kept.filesRead = FieldOf(problem).stepFilesRead;
    kept.elapsedTime = elapsedTime;
    // Both hashes must be taken after the load's last change to the tables; a later change to a
    // hashed field makes the step be read again.
    kept.tables = HashStepTables(problem);
    kept.values = HashStepValues(problem);
    kept.valid = true;
}

void ForgetLoadedStep(ResultProblem& problem) {
    FieldOf(problem).loadedStepRecord = LoadedStepRecord{};
}

}  // namespace vh::contourcore
