#pragma once

#include "generic/app/VxGenPuzzleFactory.h"

// The Sudoku family's factory: VxSudModelBoard, VxSudFormatPuzzle and VxSudFormatSave.
class VxSudPuzzleFactory : public VxGenPuzzleFactory {
public:
    static engine::RefPtr<VxSudPuzzleFactory> create() { return engine::makeRef<VxSudPuzzleFactory>(); }
    // Creates one and installs it as the shared factory.
    static void initSharedFactory();

    engine::RefPtr<VxGenModelBoard> createModelBoard() override;
    engine::RefPtr<VxGenFormatPuzzle> createFormatPuzzle() override;
    engine::RefPtr<VxGenFormatSave> createFormatSave() override;
    // Identifier usable as a directory name, records within the data limits, and a
    // consistent puzzle (variant code, digits, placement, blocks, sums, links, special
    // cells). Uniqueness of the solution is not asked: a board can be played without it.
    bool checkPuzzleDocument(const pugi::xml_node& root, std::string* error) override;
    // The stored solution not the puzzle's only one (proven by the exact solver within the
    // import's guess budget); puzzles above kMaxProvenCells cells are not searched.
    std::string puzzleDocumentFlaw(const pugi::xml_node& root) override;
    static constexpr int32_t kMaxProvenCells = 1024;
};
