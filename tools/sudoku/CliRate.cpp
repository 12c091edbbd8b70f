// The rate command: how hard puzzles are for the assistant, many at once.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "CliCommands.h"
#include "CliOutput.h"
#include "CliPuzzleSource.h"
#include "CliSolve.h"
#include "generic/app/VxGenPuzzle.h"
#include "sudoku/model/VxSudModelBoard.h"

using nlohmann::json;

namespace {

struct RateOptions {
    std::vector<std::string> puzzles;
    bool json = false;
    int maxSteps = 5000;
};

// One technique of a solve: its name, category and how many steps used it.
struct TechniqueUse {
    std::string name;
    int category = 0;
    int count = 0;
};

// The solve by hints of a puzzle from its givens, timed, as one answer.
int rate(const CliPuzzleArg& p, CliSession& s, int maxSteps, const CliAnswers& answers) {
    VxSudModelBoard& board = *s.board();
    const auto start = std::chrono::steady_clock::now();
    CliSolveResult r = cliSolveByHints(board, maxSteps, nullptr);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Techniques in the order of the ladder (category), then of first use.
    std::vector<TechniqueUse> uses;
    for (const json& step : r.steps) {
        const std::string name = step["technique"];
        auto it = std::find_if(uses.begin(), uses.end(), [&](const TechniqueUse& u) { return u.name == name; });
        if (it == uses.end()) uses.push_back({name, step["category"].get<int>(), 1});
        else ++it->count;
    }
    std::stable_sort(uses.begin(), uses.end(), [](const auto& a, const auto& b) { return a.category < b.category; });
    const int difficulty = cliDifficultyOfCategory(r.hardestCategory, r.solved);
    const int code = r.solved ? kCliExitDone : r.limitReached ? kCliExitStepLimit : kCliExitStuck;
    const size_t steps = r.steps.size();
    if (answers.json()) {
        json techniques = json::array();
        for (const auto& u : uses) techniques.push_back({{"technique", u.name}, {"category", u.category}, {"count", u.count}});
        json rating{{"puzzle", p.text},
                    {"difficulty", difficulty},
                    {"rating", r.rating.tenths() / 10.0},
                    {"solved", r.solved},
                    {"limitReached", r.limitReached},
                    {"steps", steps},
                    {"hardest", uses.empty() ? json(nullptr) : json(uses.back().name)},
                    {"techniques", techniques},
                    {"milliseconds", std::round(ms * 1000) / 1000}};
        cliAddVariantFields(rating, s.puzzle()->getVariant());
        return answers.answer(rating, code);
    }
    char time[32];
    std::snprintf(time, sizeof time, "%.1f ms", ms);
    std::string text = p.text + ": difficulty " + std::to_string(difficulty) + ", rating " + r.rating.text() + ", " +
                       (r.solved          ? "solved in " + std::to_string(steps) + " steps"
                        : r.limitReached ? "step limit reached after " + std::to_string(steps) + " steps"
                                         : "stuck after " + std::to_string(steps) + " steps") +
                       ", " + time + "\n ";
    for (size_t i = 0; i < uses.size(); ++i) text += (i ? ", " : " ") + uses[i].name + " " + std::to_string(uses[i].count);
    if (uses.empty()) text += " no steps";
    return answers.answer(text, code);
}

int runRate(const RateOptions& o) {
    std::vector<CliPuzzleArg> puzzles = cliPuzzleArgs(o.puzzles);
    if (puzzles.empty()) return cliFail(kCliExitInvalidInput, "Standard input holds no puzzle.");
    // Always one answer per puzzle: JSON lines, or a text answer of two lines each.
    CliAnswers answers(true, o.json, false);
    for (const CliPuzzleArg& p : puzzles) {
        answers.next([&] {
            CliOpenPuzzle puzzle;
            CliPuzzleError error;
            // The puzzle from its givens: a data directory's progress plays no part.
            if (!puzzle.open(p.text, true, error)) return answers.fail(p, kCliExitInvalidInput, error);
            return rate(p, puzzle.session(), o.maxSteps, answers);
        });
    }
    return answers.code();
}

}  // namespace

int32_t cliPuzzleRating(const std::string& text) {
    CliOpenPuzzle puzzle;
    CliPuzzleError error;
    if (!puzzle.open(text, true, error)) return 0;
    return cliSolveByHints(*puzzle.session().board(), 5000, nullptr).rating.tenths();
}

CliRun cliDefineRate(CLI::App& cmd) {
    auto o = std::make_shared<RateOptions>();
    cmd.add_option("PUZZLE", o->puzzles,
                   "data directories, puzzle lines or game ids, and - for one of those per line of standard input")
        ->required();
    cmd.add_flag("--json", o->json, "print JSON lines, one object per puzzle");
    cmd.add_option("--max-steps", o->maxSteps, "give up a solve after this many steps (exit 3)")
        ->check(CLI::Range(0, 999999999))
        ->capture_default_str();
    cmd.footer("Solves each puzzle by hints from its givens (a data directory's progress is left out) and says\n"
               "its difficulty (1 to 7, as import grades it), its rating (one decimal, from 1.0 for last digits\n"
               "only to 11 for the deepest forcing nets: the hardest step, and a tenth for each further hard\n"
               "step up to four), the steps, the time and the techniques used with their counts. Exit 0 when every puzzle was solved, 1 when the assistant got stuck on one, 3 when\n"
               "the step limit stopped one, 4 when one cannot be read.");
    return [o] { return runRate(*o); };
}
