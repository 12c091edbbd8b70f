// Times the exact solver proving puzzles unique (a search for up to two solutions, as the
// import does) over the corpus in bench/corpus-exact and the bundled puzzle sources; the
// classic groups also through the general search ("/general"), the path they took before
// the classic one existed.
//
//   bench_exact [--corpus FILE] [benchmark options]
//
// --corpus FILE times exactly that file: one puzzle of 81 characters per line ("." or
// "0" for empty), optionally followed by its solution; the counters us_per_puzzle and
// puzzles carry the figures into --benchmark_format=json.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "sudoku/import/VxSudImport.h"

namespace {

const std::string kRoot = SUDOKU_SOURCE_DIR;

// Corpus puzzles by group name.
std::map<std::string, std::vector<VxSudExactPuzzle>>& corpus() {
    static std::map<std::string, std::vector<VxSudExactPuzzle>> groups;
    return groups;
}

void add(const std::string& group, const std::string& format, const std::string& input) {
    VxSudImportPuzzle p;
    std::string error;
    if (!VxSudImport::parse(format, input, p, error)) {
        std::cerr << group << ": " << error << "\n";
        return;
    }
    corpus()[group].push_back(p.toExact());
}

void loadLines(const std::string& path, const std::string& format, bool bySize) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::string group = "classic";
        if (bySize) {
            std::string params = line.substr(0, line.find(':'));
            group = params.find('k') != std::string::npos   ? "killer"
                    : params.find('j') != std::string::npos ? "jigsaw"
                    : params == "4x4"                       ? "mega"
                    : params == "2x3"                       ? "mini"
                                                            : "diagonal";
        }
        add(group, format, line);
    }
}

// Lines of 81 cells, each optionally followed by a solution after white space.
void loadPlainLines(const std::string& path, const std::string& group) {
    std::ifstream in(path);
    if (!in) std::cerr << path << ": cannot be read\n";
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        add(group, "line", line.substr(0, 81));
    }
}

void loadCorpus() {
    loadLines(kRoot + "/bench/corpus-exact/classic.line", "line", false);
    loadPlainLines(kRoot + "/bench/corpus-exact/classic-17clue.line", "classic-17clue");
    loadLines(kRoot + "/bench/corpus-exact/variants.sgt", "sgt", true);
    // The bundled sources in the readable format: multi-grids, chains, cages, odd and even.
    for (const auto& entry : std::filesystem::directory_iterator(kRoot + "/puzzles/sources")) {
        std::string name = entry.path().filename().string();
        // list.txt is the listing of the sources, not a puzzle.
        if (entry.path().extension() != ".txt" || name == "list.txt") continue;
        if (auto text = engine::FileUtils::readFile(entry.path().string()))
            add("bundled-" + name.substr(0, name.find('-')), "text", *text);
    }
}

void BM_ProveUnique(benchmark::State& state, std::string group, bool classicPath) {
    const auto& puzzles = corpus()[group];
    VxSudExactOptions options;
    options.classicPath = classicPath;
    int64_t guesses = 0;
    for (auto _ : state) {
        for (const auto& p : puzzles) {
            VxSudExactResult r = VxSudExactSolver::solve(p, options);
            if (r.solutionCount != 1) state.SkipWithError("a corpus puzzle is not unique");
            guesses += r.guesses;
            benchmark::DoNotOptimize(r.solution.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(puzzles.size()));
    state.counters["puzzles"] = double(puzzles.size());
    state.counters["us_per_puzzle"] = benchmark::Counter(double(puzzles.size()) * 1e-6,
                                                         benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
    state.counters["guesses/puzzle"] = double(guesses) / double(state.iterations() * int64_t(puzzles.size()));
}

}  // namespace

int main(int argc, char** argv) {
    std::string only;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == "--corpus" && i + 1 < argc) only = argv[++i];
        else rest.push_back(argv[i]);
    }
    if (only.empty()) loadCorpus();
    else loadPlainLines(only, "corpus");
    for (const auto& [group, puzzles] : corpus()) {
        benchmark::RegisterBenchmark(("ProveUnique/" + group).c_str(), BM_ProveUnique, group, true)
            ->Unit(benchmark::kMicrosecond);
        if (group.rfind("classic", 0) == 0 || group == "corpus")
            benchmark::RegisterBenchmark(("ProveUnique/" + group + "/general").c_str(), BM_ProveUnique, group, false)
                ->Unit(benchmark::kMicrosecond);
    }
    int count = int(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
