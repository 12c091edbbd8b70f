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
};
