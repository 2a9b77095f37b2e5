#include "slope/solve/surface_search.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "slope/solve/porepressure/mesh_point_values.h"
#include "slope/solve/surface_evaluator.h"
#include "slope/solve/trial_surfaces.h"

namespace vh::slope {

namespace {

constexpr int kMessageMemory = 1551;
// Surfaces handed out at a time: enough to make the hand-over cheap against the surfaces' work, few
// enough that a small search still reaches every thread.
constexpr std::size_t kMostChunkSurfaces = 64;
constexpr std::size_t kChunksPerThread = 8;
// Runs in flight per thread: the threads need not wait for the oldest run to be written.
constexpr std::size_t kWindowPerThread = 4;
// How often the search looks at Stop while it waits for a thread.
constexpr auto kStopPoll = std::chrono::milliseconds(20);

struct RecordedMessage {
    int stringId = 0;
    std::string text, caption;
    bool box = false;
};

class RecordedMessages final : public SlopeMessageSink {
  public:
    void ShowMessage(int stringId, std::string_view extra) override {
        to->push_back({stringId, std::string(extra), {}, false});
    }
    void ShowBox(std::string_view text, std::string_view caption) override {
        to->push_back({0, std::string(text), std::string(caption), true});
    }
    std::vector<RecordedMessage>* to = nullptr;
};

struct SurfaceOutcome {
    int result = 1;
    std::size_t rowsEnd = 0, messagesEnd = 0;
    MethodMinima minima;
    bool unanalysable = false;
};

// A run of surfaces in the search's order and what their evaluation left, until it is written.
struct Chunk {
    std::vector<TrialSurface> surfaces;
    std::vector<SurfaceOutcome> outcomes;
    SurfaceRows rows;
    std::vector<RecordedMessage> messages;
    bool done = false;  // under the pool's mutex

    void Clear() {
        surfaces.clear();
        outcomes.clear();
        rows.Clear();
        messages.clear();
        done = false;
    }
};

// One thread's evaluation: its own copy of the problem (whose element search and messages told are the
// surface's own) and its own working tables.
class Worker {
  public:
    Worker(const SlopeSolverProblem& problem, const std::atomic<bool>& running)
        : problem_(problem), running_(running), evaluator_(problem_, messages_, running) {
        evaluator_.Prepare();
    }

    void Evaluate(Chunk& chunk, const LambdaList& lambda, const std::atomic<bool>& cancel) {
        messages_.to = &chunk.messages;
        for (TrialSurface& s : chunk.surfaces) {
            SurfaceOutcome o;
            if (!running_.load(std::memory_order_relaxed) || cancel.load(std::memory_order_relaxed)) {
                o.result = 0;
            } else {
                try {
                    // Every surface tells what it meets; the search tells the user once.
                    problem_.toldPorePressureOutsideMesh = problem_.toldStressOutsideMesh = false;
                    SurfaceOutputs out;
                    out.rows = &chunk.rows;
                    out.minima = &o.minima;
                    o.result = evaluator_.Evaluate(s, MethodPass::Search, lambda, out);
                    o.unanalysable = evaluator_.LastUnanalysable();
                } catch (const std::bad_alloc&) {
                    messages_.ShowMessage(kMessageMemory, {});
                    o.result = 0;
                }
            }
            o.rowsEnd = chunk.rows.LineCount();
            o.messagesEnd = chunk.messages.size();
            chunk.outcomes.push_back(o);
            if (!o.result) break;
        }
    }

  private:
    SlopeSolverProblem problem_;
    const std::atomic<bool>& running_;
    RecordedMessages messages_;
    SurfaceEvaluator evaluator_;
};

// The threads of a search. They wait only for a chunk to evaluate; the search waits only for a chunk
// they were handed, so neither waits on a thread that waits on it.
class Pool {
  public:
    Pool(int threads, std::vector<Chunk>& chunks, const SlopeSolverProblem& problem, const LambdaList& lambda,
         const std::atomic<bool>& running)
        : chunks_(chunks), lambda_(lambda) {
        for (int t = 0; t < threads; ++t) workers_.push_back(std::make_unique<Worker>(problem, running));
        // Whatever can run out of memory is done before the first thread starts.
        threads_.reserve(static_cast<std::size_t>(threads));
        for (int t = 0; t < threads; ++t) {
            try {
                threads_.emplace_back([this, t] { Work(*workers_[static_cast<std::size_t>(t)]); });
            } catch (const std::system_error&) {
                break;  // the threads already started do the work
            }
        }
    }
    ~Pool() {
        cancel_.store(true);
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            shutdown_ = true;
        }
        work_.notify_all();
        for (std::thread& t : threads_) t.join();
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    bool Started() const { return !threads_.empty(); }

    void Submit(std::size_t slot) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(slot);
        }
        work_.notify_one();
    }
    bool Done(std::size_t slot) {
        const std::lock_guard<std::mutex> lock(mutex_);
        return chunks_[slot].done;
    }
    // False when Stop was pressed before the chunk was done.
    bool WaitDone(std::size_t slot, const std::atomic<bool>& running) {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!chunks_[slot].done) {
            if (!running.load(std::memory_order_relaxed)) return false;
            done_.wait_for(lock, kStopPoll);
        }
        return true;
    }

  private:
    void Work(Worker& worker) {
        for (;;) {
            std::size_t slot = 0;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                work_.wait(lock, [&] { return shutdown_ || !queue_.empty(); });
                if (shutdown_) return;
                slot = queue_.front();
                queue_.pop_front();
            }
            worker.Evaluate(chunks_[slot], lambda_, cancel_);
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                chunks_[slot].done = true;
            }
            done_.notify_all();
        }
    }

    std::vector<Chunk>& chunks_;
    const LambdaList lambda_;
    std::vector<std::unique_ptr<Worker>> workers_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable work_, done_;
    std::deque<std::size_t> queue_;
    bool shutdown_ = false;
    std::atomic<bool> cancel_{false};
};

// Takes the chunks back in the search's order: messages, rows, minima and the panel.
class Merger {
  public:
    explicit Merger(const SearchRun& run) : r_(run) {}

    bool Merge(Chunk& chunk) {
        std::size_t row = 0, message = 0;
        for (std::size_t i = 0; i < chunk.outcomes.size(); ++i) {
            const SurfaceOutcome& o = chunk.outcomes[i];
            for (; message < o.messagesEnd; ++message) Tell(chunk.messages[message]);
            if (!o.result) return false;
            const TrialSurface& s = chunk.surfaces[i];
            r_.progress.SetCounter(kProgressSlipCounter, s.slipNumber);
            for (; row < o.rowsEnd; ++row) {
                if (!r_.fac.WriteLine(chunk.rows.Line(row))) return false;
            }
            if (o.unanalysable) ++r_.problem.unanalysableSurfaces;
            Keep(o.minima);
        }
        // A chunk left early was stopped.
        if (chunk.outcomes.size() < chunk.surfaces.size()) return false;
        chunk.Clear();
        return true;
    }

  private:
    void Tell(const RecordedMessage& m) {
        if (m.box) {
            r_.messages.ShowBox(m.text, m.caption);
            return;
        }
        // What a run tells once is told for the first surface, in the search's order, that met it.
        if (m.stringId == kMessagePorePressureOutsideMesh) {
            if (r_.problem.toldPorePressureOutsideMesh) return;
            r_.problem.toldPorePressureOutsideMesh = true;
        } else if (m.stringId == kMessageStressOutsideMesh) {
            if (r_.problem.toldStressOutsideMesh) return;
            r_.problem.toldStressOutsideMesh = true;
        }
        r_.messages.ShowMessage(m.stringId, m.text);
    }

    void Keep(const MethodMinima& surface) {
        MethodMinima& m = r_.minima;
        const MethodMinima before = m;
        MergeSurfaceMinima(m, surface, r_.problem.method);
        const auto changed = [](const CriticalSurface& a, const CriticalSurface& b) {
            return a.recorded != b.recorded || a.slipNumber != b.slipNumber;
        };
        SlopeProgressSink& progress = r_.progress;
        const int method = r_.problem.method;
        if (method == kFiniteElementMethod) {
            if (changed(m.method, before.method)) progress.SetMethodValue(15, m.method.moment);
            return;
        }
        if (changed(m.ordinary, before.ordinary)) progress.SetMethodValue(1, m.ordinary.moment);
        if (changed(m.bishop, before.bishop)) progress.SetMethodValue(3, m.bishop.moment);
        if (changed(m.janbu, before.janbu)) progress.SetMethodValue(6, m.janbu.force);
        if (method != 1 && changed(m.method, before.method)) {
            if (method >= 2 && method <= 4) {
                progress.SetMethodValue(7, m.method.moment);
            } else {
                progress.ClearMethodValue(7);
            }
            progress.SetMethodValue(8, m.method.force);
        }
    }

    const SearchRun& r_;
};

}  // namespace

int SearchThreads(const char* setting, unsigned cores) {
    if (setting && *setting) {
        char* end = nullptr;
        const long n = std::strtol(setting, &end, 10);
        if (end && *end == '\0' && n >= 1) return static_cast<int>(std::min<long>(n, kMostSearchThreads));
    }
    return std::clamp(static_cast<int>(cores), 1, kMostSearchThreads);
}

int SearchThreadsFromEnvironment() {
    return SearchThreads(std::getenv(kThreadsVariable), std::thread::hardware_concurrency());
}

int SearchTrialSurfaces(const SearchRun& r) {
    const int threads = std::clamp(r.threads, 1, kMostSearchThreads);
    const std::size_t perThread = static_cast<std::size_t>(threads) * kChunksPerThread;
    const std::size_t chunkSize =
        std::clamp(static_cast<std::size_t>(std::max(r.surfaceCount, 1LL)) / perThread, std::size_t{1},
                   kMostChunkSurfaces);
    const std::size_t window = threads == 1 ? 1 : static_cast<std::size_t>(threads) * kWindowPerThread;
    std::vector<Chunk> chunks(window);
    for (Chunk& c : chunks) c.surfaces.reserve(chunkSize);
    const LambdaList lambda = ProblemLambdaList(r.problem);
    Merger merger(r);

    std::unique_ptr<Pool> pool;
    if (threads > 1) {
        pool = std::make_unique<Pool>(threads, chunks, r.problem, lambda, r.running);
        if (!pool->Started()) pool.reset();
    }
    std::unique_ptr<Worker> alone;
    std::atomic<bool> never{false};
    if (!pool) alone = std::make_unique<Worker>(r.problem, r.running);

    std::size_t filled = 0, merged = 0;
    const auto submit = [&] {
        const std::size_t slot = filled % window;
        ++filled;
        if (pool) {
            pool->Submit(slot);
        } else {
            alone->Evaluate(chunks[slot], lambda, never);
            chunks[slot].done = true;
        }
    };
    const auto mergeHead = [&] {
        const std::size_t slot = merged % window;
        if (pool && !pool->WaitDone(slot, r.running)) return false;
        if (!merger.Merge(chunks[slot])) return false;
        ++merged;
        return true;
    };
    const auto headDone = [&] { return !pool || pool->Done(merged % window); };

    const bool all = ForEachTrialSurface(r.problem, r.work, [&](TrialSurface& s) {
        if (!r.running.load(std::memory_order_relaxed)) return false;
        if (s.slipNumber == 1 && r.first) *r.first = s;
        Chunk& chunk = chunks[filled % window];
        chunk.surfaces.push_back(s);
        if (chunk.surfaces.size() < chunkSize) return true;
        submit();
        // The oldest chunks are written as soon as they are done, and must be before their slots fill again.
        while (merged < filled && (filled - merged >= window || headDone())) {
            if (!mergeHead()) return false;
        }
        return true;
    });
    if (!all) return 0;
    if (!chunks[filled % window].surfaces.empty()) submit();
    while (merged < filled) {
        if (!mergeHead()) return 0;
    }
    if (!r.running.load(std::memory_order_relaxed)) return 0;
    if (r.problem.method == kFiniteElementMethod && !r.fac.Flush()) return 0;
    return 1;
}

}  // namespace vh::slope
