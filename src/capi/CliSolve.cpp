#include "CliSolve.h"

#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>

#include "CliOutput.h"
#include "CliPuzzleSource.h"
#include "CliScratchDir.h"
#include "CliSession.h"
#include "engine/base/FileUtils.h"
#include "generic/app/VxGenPuzzle.h"
#include "generic/app/VxGenPuzzleFactory.h"
#include "generic/format/VxGenFormatGuiData.h"
#include "sudoku/model/VxSudModelBoard.h"
#include "sudoku/solver/core/SudNextMoveHintData.h"

CliSolveResult cliSolveByHints(VxSudModelBoard& board, int maxSteps,
                               const std::function<void(const SudNextMoveHintData&, int)>& onStep, bool keepSteps,
                               int stopAtCategory) {
    CliSolveResult r;
    for (const auto& [id, block] : board.allBlocksByUniqueId())
        if (block->getType() == SudBlockTypeSum) r.rating = SudRating(true);
    r.wrongCells = board.getWrongCells()->values();
    for (int step = 1; r.wrongCells.empty() && !board.getIsSolved(); ++step) {
        int category = board.getNextMoveHintCategory();
        engine::RefPtr<SudNextMoveHintData> hint(board.getCurrentMoveHintData());
        if (category < 0 || !hint) break;
        if (step > maxSteps) {
            r.limitReached = true;
            break;
        }
        if (keepSteps) r.steps.push_back(cliHintJson(board, *hint));
        r.hardestCategory = std::max(r.hardestCategory, hint->category);
        r.rating.add(*hint, r.rating.easiestTenths(board, *hint));
        if (onStep) onStep(*hint, step);
        board.commitHintMove(hint.get(), true);
        if (r.hardestCategory >= stopAtCategory) break;
    }
    r.solved = board.getIsSolved();
    return r;
}

std::string cliWrongCellsText(const VxSudModelBoard& b, const std::vector<int32_t>& cells) {
    std::string out;
    for (int32_t c : cells) {
        if (!out.empty()) out += '\n';
        out += cliCellName(b, c) + " holds " + cliDigitSymbol(b.getCellDigit(c)) + "; that is not the solution's digit";
    }
    return out;
}

CliHintAnswer cliAnswerHint(VxSudModelBoard& b, int level) {
    CliHintAnswer a;
    if (b.getIsSolved()) {
        a.text = "the puzzle is solved";
        a.json = {{"solved", true}};
        return a;
    }
    // A wrong entry would be taken as evidence: name it instead of a hint built on it.
    std::vector<int32_t> wrong = b.getWrongCells()->values();
    if (!wrong.empty()) {
        b.setCurrentMoveHintData(nullptr);
        a.text = cliWrongCellsText(b, wrong);
        a.json = {{"wrongCells", wrong}};
        return a;
    }
    int category = b.getNextMoveHintCategory();
    SudNextMoveHintData* h = b.getCurrentMoveHintData();
    if (category < 0 || !h) {
        a.code = 1;
        a.text = "the assistant finds no next move";
        a.json = nullptr;
        return a;
    }
    a.text = cliHintText(b, *h, level);
    a.json = cliHintJson(b, *h);
    return a;
}

namespace {

// The lowest category that grades 7 whether or not the solve goes on to the end.
constexpr int kTopGradeCategory = 60;

}  // namespace

int32_t cliDifficultyOfCategory(int hardest, bool solved) {
    if (!solved) return 7;
    if (hardest <= 2) return 1;   // last digits and scanning in one direction
    if (hardest <= 3) return 2;   // scanning in two directions
    if (hardest <= 9) return 3;   // singles and eliminating numbers
    if (hardest <= 19) return 4;  // pairs and pointing
    if (hardest <= 39) return 5;  // triples, quads
    if (hardest < kTopGradeCategory) return 6;  // fish and wings
    return 7;                                   // chains and trial search
}

int32_t cliPuzzleRating(const std::string& text) {
    CliOpenPuzzle puzzle;
    CliPuzzleError error;
    if (!puzzle.open(text, true, error)) return 0;
    return cliSolveByHints(*puzzle.session().board(), 5000, nullptr).rating.tenths();
}

int32_t cliAssistantDifficulty(const VxSudImportPuzzle& puzzle, const std::vector<int32_t>& solution) {
    // Open the puzzle as the application would, from a scratch data directory.
    // The exact solver's estimate stands in when the puzzle cannot be opened.
    CliScratchDir scratch("grade");
    if (!scratch.ok()) return VxSudImport::estimateDifficulty(puzzle, solution);
    VxSudImportResult draft;
    draft.puzzle = puzzle;
    draft.solution = solution;
    draft.difficulty = 0;
    draft.family = "sudoku";
    draft.serial = VxSudImport::defaultSerial(puzzle);
    draft.id = draft.family + puzzle.variant + draft.serial;
    std::string error;
    if (VxSudImport::writeCaf(draft, scratch.path(), error)) {
        CliSession s(false);
        std::string detail;
        if (s.open(scratch.path(), error, detail)) {
            // The grade is 7 from the first step of the top categories on, solved or not,
            // so the solve stops there: the rest of a hard puzzle's steps change nothing.
            CliSolveResult r = cliSolveByHints(*s.board(), 5000, nullptr, false, kTopGradeCategory);
            if (r.hardestCategory >= kTopGradeCategory) return 7;
            return cliDifficultyOfCategory(r.hardestCategory, r.solved);
        }
    }
    return VxSudImport::estimateDifficulty(puzzle, solution);
}

std::vector<std::string> cliCheckPuzzleFile(const std::string& file) {
    std::vector<std::string> problems = cliReadPuzzleProblems(file);
    if (!problems.empty()) return problems;
    // What only a finished puzzle needs (one solution, the stored one): the application's
    // own judgement too, which it opens with a warning.
    auto content = engine::FileUtils::readFile(file);
    pugi::xml_document doc;
    VxGenPuzzle::parseDocument(content.value_or(std::string()), doc);
    std::string flaw = VxGenPuzzleFactory::getSharedFactory()->puzzleDocumentFlaw(doc.document_element());
    if (!flaw.empty()) problems.push_back(flaw);
    return problems;
}

namespace {

std::string replacedAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); !from.empty() && at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A line the core logged while opening a directory's progress, as check says it: the file
// it is about first, and what opening does (opening changes no file: what it leaves out
// stays on disk until the next save writes over it).
std::string checkWording(const std::string& line, const std::string& dir) {
    if (line.find("Save + Caf mismatch") != std::string::npos)
        return "save.xml: the progress is of another puzzle (its serial is not the one of caf.xml); "
               "opening the puzzle does not use it";
    // Where in the core it was found is left out; the player reads the problem.
    std::string text = cliPlainReason(line);
    // The files of DIR by their names.
    text = replacedAll(text, dir + "/", "");
    text = replacedAll(text, "; history dropped", ": opening the puzzle does not use this history");
    text = replacedAll(text, " skipped", " left out when the puzzle opens");
    text = replacedAll(text, "data file ", "");
    for (const char* name : {"save.xml", "queue.xml", "gui.xml"})
        if (text.rfind(name, 0) == 0) return text;
    // A line that names no file first gets the first one it mentions.
    for (const char* name : {"queue.xml", "save.xml", "gui.xml"})
        if (text.find(name) != std::string::npos) return std::string(name) + ": " + text;
    return text;
}

}  // namespace

std::vector<std::string> cliCheckProgressFiles(const std::string& dir) {
    std::vector<std::string> problems;
    for (const char* name : {"save.xml", "queue.xml", "gui.xml"}) {
        std::string file = dir + "/" + name;
        if (!engine::FileUtils::exists(file)) continue;
        auto content = engine::FileUtils::readFile(file);
        if (!content) {
            problems.push_back(std::string(name) + ": cannot be read");
            continue;
        }
        pugi::xml_document doc;
        pugi::xml_parse_result parsed = doc.load_buffer(content->data(), content->size());
        if (!parsed)
            problems.push_back(std::string(name) + ": XML error at byte " + std::to_string(parsed.offset) + ": " +
                               parsed.description());
        else if (!doc.document_element())
            problems.push_back(std::string(name) + ": no root element");
    }
    // What the core says while opening the progress: each line is a problem the player
    // would otherwise only notice as lost progress.
    CliSession session(false);
    std::string error, detail;
    if (!session.open(dir, error, detail, true)) {
        problems.push_back(error + (detail.empty() ? "" : " " + detail));
        return problems;
    }
    for (const auto& line : session.log()) problems.push_back(checkWording(line.text, dir));
    // The view state as the board view judges it when it opens.
    if (auto gui = engine::FileUtils::readFile(dir + "/gui.xml")) {
        pugi::xml_document doc;
        std::string why;
        if (!vxGenIsUsableGuiData(*gui, session.board()->getRowsCount(), session.board()->getColsCount(), doc, &why))
            problems.push_back("gui.xml: " + why + "; the view would reset it");
    }
    return problems;
}
