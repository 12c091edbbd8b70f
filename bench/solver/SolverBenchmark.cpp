// Times the assistant over the puzzle corpus: one hint request (the board's
// getNextMoveHintCategory: a fresh solver on the board, its ladder and the ranking) on
// every position met while solving by hints, and whole solves by repeated hints
// (request, commit, request, ...). Reports the median and the worst request.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "SolverTestBoards.h"
#include "engine/base/Log.h"

namespace {

using namespace solvertest;
using Clock = std::chrono::steady_clock;

const std::string kCorpusFolder = std::string(SUDOKU_SOURCE_DIR) + "/bench/corpus";

std::vector<CorpusLine> corpusFile(const std::string& name) { return readCorpus(kCorpusFolder + "/" + name); }

// Request times in microseconds: median and worst as counters.
class RequestTimes {
public:
    void add(Clock::duration d) { micros_.push_back(std::chrono::duration<double, std::micro>(d).count()); }
    void report(benchmark::State& state) {
        if (micros_.empty()) return;
        std::sort(micros_.begin(), micros_.end());
        state.counters["median_us"] = micros_[micros_.size() / 2];
        state.counters["worst_us"] = micros_.back();
    }

private:
    std::vector<double> micros_;
};

// Solves the puzzle by hints; calls onRequest(board) before each request.
template <class OnRequest>
int solveByHints(VxSudModelBoard& board, RequestTimes* times, OnRequest onRequest) {
    int requests = 0;
    while (!board.getIsSolved()) {
        onRequest(board);
        const auto start = Clock::now();
        const int32_t category = board.getNextMoveHintCategory();
        if (times) times->add(Clock::now() - start);
        ++requests;
        if (category < 0) break;
        board.commitHintMove(board.getCurrentMoveHintData(), true);
    }
    return requests;
}

// Every position met while solving the file's puzzles by hints.
std::vector<engine::RefPtr<VxSudModelBoard>> positionsOf(const std::string& file) {
    std::vector<engine::RefPtr<VxSudModelBoard>> positions;
    for (const CorpusLine& line : corpusFile(file)) {
        auto board = makeBoard(line.puzzle, line.solution);
        if (!board) continue;
        solveByHints(*board, nullptr, [&](VxSudModelBoard& b) { positions.push_back(snapshotBoard(b)); });
    }
    return positions;
}

void BM_HintRequest(benchmark::State& state, const std::string& file) {
    const auto positions = positionsOf(file);
    if (positions.empty()) {
        state.SkipWithError("empty corpus");
        return;
    }
    RequestTimes times;
    size_t next = 0;
    for (auto _ : state) {
        VxSudModelBoard& board = *positions[next];
        next = (next + 1) % positions.size();
        const auto start = Clock::now();
        benchmark::DoNotOptimize(board.getNextMoveHintCategory());
        times.add(Clock::now() - start);
    }
    state.counters["positions"] = double(positions.size());
    times.report(state);
}

void BM_SolveByHints(benchmark::State& state, const std::string& file) {
    const auto corpus = corpusFile(file);
    if (corpus.empty()) {
        state.SkipWithError("empty corpus");
        return;
    }
    RequestTimes times;
    int64_t requests = 0;
    for (auto _ : state) {
        for (const CorpusLine& line : corpus) {
            state.PauseTiming();
            auto board = makeBoard(line.puzzle, line.solution);
            state.ResumeTiming();
            requests += solveByHints(*board, &times, [](VxSudModelBoard&) {});
        }
    }
    state.counters["puzzles"] = double(corpus.size());
    state.counters["requests"] = benchmark::Counter(double(requests), benchmark::Counter::kAvgIterations);
    times.report(state);
}

}  // namespace

int main(int argc, char** argv) {
    // Technique names are looked up through the host only for descriptions; keep the
    // "method not found" lines of a run without host out of the figures.
    engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
    for (const std::string& file : corpusFileNames(kCorpusFolder)) {
        benchmark::RegisterBenchmark(("HintRequest/" + file).c_str(), BM_HintRequest, file)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("SolveByHints/" + file).c_str(), BM_SolveByHints, file)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
