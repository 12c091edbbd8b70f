// Times the assistant over the puzzle corpus: one hint request (the board's
// getNextMoveHintCategory: a fresh solver on the board, its ladder and the ranking) on
// every position met while solving by hints, and whole solves by repeated hints
// (request, commit, request, ...). Reports the median and the worst request, and per
// puzzle the median and mean time of a whole solve and how many were solved.
//
//   bench_solver [--corpus FILE] [benchmark options]
//
// --corpus FILE times exactly that file: one puzzle per line (81 or 256 cells, "." or
// "0" for empty), optionally followed by its solution (found by the exact solver when
// missing); the counters ms_per_puzzle_median, ms_per_puzzle_mean (wall clock),
// cpu_ms_per_puzzle_median, cpu_ms_per_puzzle_mean (the thread's CPU time), solved and
// puzzles carry the figures into --benchmark_format=json.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "KillerPuzzles.h"
#include "SolverTestBoards.h"
#include "engine/base/Log.h"
#include <pugixml.hpp>

#include "sudoku/VxSudFormatData.h"
#include "sudoku/VxSudFormatPuzzle.h"
#include "sudoku/VxSudFormatSave.h"
#include "sudoku/exact/VxSudExactSolver.h"
#include "sudoku/generate/VxSudGenerator.h"
#include "sudoku/import/VxSudImportLine.h"

namespace {

using namespace solvertest;
using Clock = std::chrono::steady_clock;

// The calling thread's CPU time in milliseconds.
double threadCpuMillis() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

const std::string kCorpusFolder = std::string(SUDOKU_SOURCE_DIR) + "/bench/corpus";

std::vector<CorpusLine> corpusFile(const std::string& name) { return readCorpus(kCorpusFolder + "/" + name); }

// Request times in microseconds: median and worst as counters.
class RequestTimes {
public:
    void add(Clock::duration d) { micros_.push_back(std::chrono::duration<double, std::micro>(d).count()); }
    void report(benchmark::State& state) {
        if (micros_.empty()) return;
        std::sort(micros_.begin(), micros_.end());
        double sum = 0;
        for (double m : micros_) sum += m;
        state.counters["median_us"] = micros_[micros_.size() / 2];
        state.counters["mean_us"] = sum / double(micros_.size());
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

// The generated killer puzzles the solver's tests solve (no givens).
std::vector<KillerPuzzle> killerPuzzles(int n) {
    std::vector<KillerPuzzle> puzzles;
    for (uint32_t seed = 1; seed <= 4; ++seed) puzzles.push_back(makeKillerPuzzle(n, seed));
    return puzzles;
}

// Every position met while solving killer puzzles by hints.
std::vector<engine::RefPtr<VxSudModelBoard>> killerPositions(int n) {
    std::vector<engine::RefPtr<VxSudModelBoard>> positions;
    for (const KillerPuzzle& puzzle : killerPuzzles(n)) {
        auto board = makeBoard(puzzle.emptyGrid(), puzzle.solution, puzzle.options());
        solveByHints(*board, nullptr,
                     [&](VxSudModelBoard& b) { positions.push_back(snapshotBoard(b, puzzle.options())); });
    }
    return positions;
}

// The positions of every corpus file and of the 6 x 6 and 9 x 9 killer puzzles whose hint
// one of the given techniques finds: the requests that reach those rungs of the ladder.
std::vector<engine::RefPtr<VxSudModelBoard>> positionsReaching(std::vector<int32_t> types) {
    std::vector<engine::RefPtr<VxSudModelBoard>> all;
    for (const std::string& file : corpusFileNames(kCorpusFolder))
        for (auto& position : positionsOf(file)) all.push_back(std::move(position));
    for (int n : {6, 9})
        for (auto& position : killerPositions(n)) all.push_back(std::move(position));
    std::vector<engine::RefPtr<VxSudModelBoard>> reaching;
    for (auto& position : all) {
        if (position->getNextMoveHintCategory() < 0) continue;
        const SudNextMoveHintData* hint = position->getCurrentMoveHintData();
        if (std::find(types.begin(), types.end(), hint->advancedType) != types.end()) reaching.push_back(position);
    }
    return reaching;
}

void timeRequests(benchmark::State& state, const std::vector<engine::RefPtr<VxSudModelBoard>>& positions) {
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

void BM_HintRequest(benchmark::State& state, const std::string& file) { timeRequests(state, positionsOf(file)); }

void BM_KillerHintRequest(benchmark::State& state, int n) { timeRequests(state, killerPositions(n)); }

void BM_HintRequestReaching(benchmark::State& state, std::vector<int32_t> types) {
    timeRequests(state, positionsReaching(std::move(types)));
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

// The commits of solving the file's puzzles by hints, each timed alone (the counter
// commit_ns_median includes one clock read; the benchmark's own time includes the requests).
void BM_CommitHint(benchmark::State& state, const std::string& file) {
    const auto corpus = corpusFile(file);
    if (corpus.empty()) {
        state.SkipWithError("empty corpus");
        return;
    }
    std::vector<double> nanos;
    for (auto _ : state) {
        for (const CorpusLine& line : corpus) {
            state.PauseTiming();
            auto board = makeBoard(line.puzzle, line.solution);
            state.ResumeTiming();
            while (!board->getIsSolved() && board->getNextMoveHintCategory() >= 0) {
                const auto start = Clock::now();
                benchmark::DoNotOptimize(board->commitHintMove(board->getCurrentMoveHintData(), true));
                nanos.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count());
            }
        }
    }
    if (nanos.empty()) return;
    std::sort(nanos.begin(), nanos.end());
    state.counters["commit_ns_median"] = nanos[nanos.size() / 2];
    state.counters["commits"] = benchmark::Counter(double(nanos.size()), benchmark::Counter::kAvgIterations);
}

// Puzzles the generator makes of a variant (seeds 1 ... count; graded by its own estimate),
// as the files it would write.
std::vector<VxSudImportResult> generated(const char* variant, int32_t grids, int32_t count) {
    std::vector<VxSudImportResult> made;
    for (int32_t seed = 1; seed <= count; ++seed) {
        VxSudGeneratorOptions options;
        options.variant = variant;
        options.grids = grids;
        options.seed = uint64_t(seed);
        VxSudImportResult result;
        std::string error;
        if (VxSudGenerator::generate(options, result, error)) made.push_back(std::move(result));
    }
    return made;
}

// A board as the application opens the puzzle file of a generated puzzle.
engine::RefPtr<VxSudModelBoard> boardOf(const VxSudImportResult& made) {
    pugi::xml_document document;
    VxSudImport::writeDocument(made, document);
    auto puzzle = VxSudFormatPuzzle::create();
    if (!puzzle->fromXML(document.document_element(), nullptr)) return nullptr;
    return VxSudModelBoard::create(static_cast<VxSudFormatData*>(puzzle->getData()), VxSudFormatSave::create().get());
}

// The requests of solving generated puzzles of a variant by hints (every position met once),
// so that the grids of one variant compare with another's.
void BM_GeneratedRequests(benchmark::State& state, const char* variant, int32_t grids) {
    const auto made = generated(variant, grids, 8);
    if (made.empty()) {
        state.SkipWithError("no puzzle was generated");
        return;
    }
    RequestTimes times;
    int64_t requests = 0;
    for (auto _ : state) {
        for (const VxSudImportResult& puzzle : made) {
            state.PauseTiming();
            auto board = boardOf(puzzle);
            state.ResumeTiming();
            if (board) requests += solveByHints(*board, &times, [](VxSudModelBoard&) {});
        }
    }
    state.counters["puzzles"] = double(made.size());
    state.counters["requests"] = benchmark::Counter(double(requests), benchmark::Counter::kAvgIterations);
    times.report(state);
}

// Plain lines of a square grid's cells (81 for 9 x 9, 256 for 16 x 16), each with its
// solution after white space (the exact solver's when the line has none).
std::vector<CorpusLine> plainLines(const std::string& path, size_t limit) {
    std::ifstream in(path);
    std::vector<CorpusLine> lines;
    for (std::string line; lines.size() < limit && std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t space = line.find_first_of(" \t");
        CorpusLine c{line.substr(0, space), ""};
        if (space != std::string::npos && line.find_first_not_of(" \t", space) != std::string::npos)
            c.solution = line.substr(line.find_first_not_of(" \t", space));
        if (c.solution.size() < c.puzzle.size()) {
            VxSudImportPuzzle p;
            std::string error;
            if (!VxSudImportLine::parse(c.puzzle, p, error)) continue;
            VxSudExactResult r = VxSudExactSolver::solve(p.toExact());
            if (r.solutionCount != 1) continue;
            c.solution.clear();
            for (int32_t d : r.solution) c.solution += charOf(d);
        }
        lines.push_back(std::move(c));
    }
    return lines;
}

std::vector<CorpusLine>& onlyCorpus() {
    static std::vector<CorpusLine> lines;
    return lines;
}

// Whole solves by hints, timed per puzzle.
void BM_PerPuzzle(benchmark::State& state, const std::vector<CorpusLine>* corpus) {
    if (corpus->empty()) {
        state.SkipWithError("empty corpus");
        return;
    }
    std::vector<double> millis;
    std::vector<double> cpuMillis;
    int64_t solved = 0;
    for (auto _ : state) {
        solved = 0;
        for (const CorpusLine& line : *corpus) {
            state.PauseTiming();
            auto board = makeBoard(line.puzzle, line.solution);
            state.ResumeTiming();
            const auto start = Clock::now();
            const double cpuStart = threadCpuMillis();
            solveByHints(*board, nullptr, [](VxSudModelBoard&) {});
            cpuMillis.push_back(threadCpuMillis() - cpuStart);
            millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            solved += board->getIsSolved();
        }
    }
    std::sort(millis.begin(), millis.end());
    std::sort(cpuMillis.begin(), cpuMillis.end());
    double sum = 0;
    for (double m : millis) sum += m;
    state.counters["ms_per_puzzle_median"] = millis[millis.size() / 2];
    state.counters["ms_per_puzzle_mean"] = sum / double(millis.size());
    // The same in the thread's CPU time: on a shared machine the wall clock also counts
    // the time other processes hold the core.
    sum = 0;
    for (double m : cpuMillis) sum += m;
    state.counters["cpu_ms_per_puzzle_median"] = cpuMillis[cpuMillis.size() / 2];
    state.counters["cpu_ms_per_puzzle_mean"] = sum / double(cpuMillis.size());
    state.counters["solved"] = double(solved);
    state.counters["puzzles"] = double(corpus->size());
}

}  // namespace

int main(int argc, char** argv) {
    std::string only;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == "--corpus" && i + 1 < argc) only = argv[++i];
        else rest.push_back(argv[i]);
    }
    argc = int(rest.size());
    argv = rest.data();
    // Technique names are looked up through the host only for descriptions; keep the
    // "method not found" lines of a run without host out of the figures.
    engine::setLogSink([](engine::LogPriority, const std::string&, const std::string&) {});
    static std::vector<CorpusLine> sample17;
    if (!only.empty()) {
        onlyCorpus() = plainLines(only, SIZE_MAX);
        benchmark::RegisterBenchmark("PerPuzzle/corpus", BM_PerPuzzle, &onlyCorpus())->Unit(benchmark::kMillisecond);
    } else {
        for (const std::string& file : corpusFileNames(kCorpusFolder)) {
            benchmark::RegisterBenchmark(("HintRequest/" + file).c_str(), BM_HintRequest, file)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("SolveByHints/" + file).c_str(), BM_SolveByHints, file)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("CommitHint/" + file).c_str(), BM_CommitHint, file)
                ->Unit(benchmark::kMillisecond);
        }
        // The killer puzzles, and the requests answered by the cage steps and by the rungs
        // after the trial search.
        for (int n : {6, 9})
            benchmark::RegisterBenchmark(("HintRequest/killer-" + std::to_string(n) + "x" + std::to_string(n)).c_str(),
                                         BM_KillerHintRequest, n)
                ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("HintRequestReaching/cage-steps", BM_HintRequestReaching,
                                     std::vector<int32_t>{SudSolutionTechniqueLockedSetInCage,
                                                          SudSolutionTechniqueInniesAndOuties,
                                                          SudSolutionTechniqueHardCombinations})
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("HintRequestReaching/forcing-chains", BM_HintRequestReaching,
                                     std::vector<int32_t>{SudSolutionTechniqueForcingChains})
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("HintRequestReaching/forcing-nets", BM_HintRequestReaching,
                                     std::vector<int32_t>{SudSolutionTechniqueForcingNets})
            ->Unit(benchmark::kMicrosecond);
        // Sixty puzzles of each grade, solved by hints per puzzle.
        static const char* const kGrades[] = {"easy", "intermediate", "expert"};
        static std::vector<CorpusLine> graded[3];
        for (int g = 0; g < 3; ++g) {
            graded[g] = plainLines(std::string(SUDOKU_SOURCE_DIR) + "/bench/corpus-graded/" + kGrades[g] + ".txt",
                                   SIZE_MAX);
            benchmark::RegisterBenchmark(("PerPuzzle/graded-" + std::string(kGrades[g])).c_str(), BM_PerPuzzle,
                                         &graded[g])
                ->Unit(benchmark::kMillisecond);
        }
        // The first 200 puzzles of the 17-given sample: every one needs the whole ladder.
        sample17 = plainLines(std::string(SUDOKU_SOURCE_DIR) + "/bench/corpus-exact/classic-17clue.line", 200);
        benchmark::RegisterBenchmark("PerPuzzle/classic-17clue-200", BM_PerPuzzle, &sample17)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        // Requests on five grids against those on one grid of the same generator.
        benchmark::RegisterBenchmark("HintRequest/generated-classic", BM_GeneratedRequests, "0", 2)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("HintRequest/generated-samurai", BM_GeneratedRequests, "5", 5)
            ->Unit(benchmark::kMillisecond);
        // Generated 16 x 16 puzzles, which reach the trial search on 256 cells.
        static std::vector<CorpusLine> mega =
            plainLines(std::string(SUDOKU_SOURCE_DIR) + "/bench/corpus-mega/generated.txt", SIZE_MAX);
        benchmark::RegisterBenchmark("PerPuzzle/generated-mega", BM_PerPuzzle, &mega)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        // The list of well-known hardest classic puzzles kept beside the checkout, when it
        // is there: trial search, forcing chains and forcing nets.
        static std::vector<CorpusLine> hardest =
            plainLines(std::string(SUDOKU_SOURCE_DIR) + "/../shared/data/hardest-classic.txt", SIZE_MAX);
        if (!hardest.empty())
            benchmark::RegisterBenchmark("PerPuzzle/hardest-classic", BM_PerPuzzle, &hardest)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
