// Times making one puzzle of each variant: layout, solution, givens taken away while
// unique. "/estimate" grades with the exact solver's estimate (the generator's own cost),
// "/assistant" with the assistant as `sudoku generate` does, and "/aimed" aims for grade 3.
//
//   bench_generate [benchmark options]

#include <benchmark/benchmark.h>

#include "CliHost.h"
#include "CliSolve.h"
#include "sudoku/generate/VxSudGenerator.h"

namespace {

void generate(benchmark::State& state, const char* variant, int32_t grids, bool assistant, int32_t difficulty) {
    CliHost host;
    uint64_t seed = 1;
    for (auto _ : state) {
        VxSudGeneratorOptions o;
        o.variant = variant;
        o.grids = grids;
        o.seed = seed++;
        o.difficulty = difficulty;
        if (assistant) o.grade = cliAssistantDifficulty;
        VxSudImportResult r;
        std::string error;
        if (!VxSudGenerator::generate(o, r, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(r.puzzle.givens.data());
    }
}

void registerAll() {
    struct Variant {
        const char* name;
        const char* code;
        int32_t grids;
    };
    const Variant variants[] = {{"classic", "0", 2},  {"mini", "1", 2},     {"mega", "2", 2},   {"irregular", "3", 2},
                                {"diagonal", "4", 2}, {"twin", "5", 2},     {"samurai", "5", 5}, {"sum", "6", 2},
                                {"oddeven", "7", 2},  {"picture", "8", 2}, {"chain", "9", 2}};
    for (const auto& v : variants) {
        benchmark::RegisterBenchmark((std::string(v.name) + "/estimate").c_str(), generate, v.code, v.grids, false, 0)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string(v.name) + "/assistant").c_str(), generate, v.code, v.grids, true, 0)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string(v.name) + "/aimed").c_str(), generate, v.code, v.grids, true, 3)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
