// Throughput of the line writer and reader on result-file rows, and the formatter against the
// C library's snprintf on the same rows.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/core/text_file.h"
#include "platform/base/format.h"

using namespace vh::framework;

namespace {

// Rows are built from the row index alone, so the two formatter loops and the file written for
// both file benchmarks carry the same values. WriteRows serves as the timed body of the write
// benchmark and as the untimed setup of the read benchmark, which then counts the rows it gets
// back. Each file benchmark removes its file at the end.
constexpr int kRows = 1000000;
// A row takes 6 + 13 + 13 = 32 characters, and one more from row 100000 on because %5d is only a
// minimum width. Even a ten-digit index gives 37, within the 64-byte buffers below.
constexpr const char* kRowFormat = " %5d %+12.4E %+12.4E";

// Runs from -250 at row 0 to about +750 at the last row, so both signs and several exponents get
// formatted.
double ValueA(int i) {
    return i * 1.000123e-3 - 250.0;
}
// The 1.5 keeps the divisor above zero at row 0, where the result is 0.6667; the last row gives
// about 1e-6.
double ValueB(int i) {
    return 1.0 / (i + 1.5);
}

std::string BenchFile() {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp != nullptr ? tmp : "/tmp") + "/vh-bench-rows-" + std::to_string(::getpid()) +
           ".txt";
}

void BM_FormatRow(benchmark::State& state) {
    char buffer[64];
    int i = 0;
    for (auto _ : state) {
        vh::FormatTo(buffer, sizeof buffer, kRowFormat, i, ValueA(i), ValueB(i));
        benchmark::DoNotOptimize(buffer);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatRow);

void BM_SnprintfRow(benchmark::State& state) {
    char buffer[64];
    int i = 0;
    for (auto _ : state) {
        std::snprintf(buffer, sizeof buffer, kRowFormat, i, ValueA(i), ValueB(i));
        benchmark::DoNotOptimize(buffer);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SnprintfRow);

void WriteRows(const std::string& path, std::size_t& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    FileWriter writer(fd, kSolveTextFiles);
    std::string line;
    bytes = 0;
    for (int i = 0; i < kRows; ++i) {
        line.clear();
        vh::AppendFormat(line, kRowFormat, i, ValueA(i), ValueB(i));
        WriteFileLine(writer, line);
        // Two bytes are added for the line end, so a 32-character row counts as 34.
        bytes += line.size() + 2;
    }
    // The writer works on this descriptor, so it is released before the descriptor is closed.
    ReleaseFileWriter(writer);
    ::close(fd);
}

void BM_WriteMillionRows(benchmark::State& state) {
    const std::string path = BenchFile();
    std::size_t bytes = 0;
    for (auto _ : state) WriteRows(path, bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
    ::unlink(path.c_str());
}
BENCHMARK(BM_WriteMillionRows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadMillionRows(benchmark::State& state) {
    const std::string path = BenchFile();
    std::size_t bytes = 0;
    WriteRows(path, bytes);
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        FileReader reader(fd, kSolveTextFiles);
        char line[128];
        int rows = 0;
        while (ReadFileLine(reader, line, sizeof line, 0) == 1) ++rows;
        ReleaseFileReader(reader);
        ::close(fd);
        if (rows != kRows) state.SkipWithError("rows lost");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
    ::unlink(path.c_str());
}
BENCHMARK(BM_ReadMillionRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
