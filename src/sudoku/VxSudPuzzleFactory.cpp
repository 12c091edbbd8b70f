#include "sudoku/VxSudPuzzleFactory.h"

#include "sudoku/VxSudFormatPuzzle.h"
#include "sudoku/VxSudFormatSave.h"
#include "sudoku/model/VxSudModelBoard.h"

void VxSudPuzzleFactory::initSharedFactory() { setSharedFactory(create().get()); }

engine::RefPtr<VxGenModelBoard> VxSudPuzzleFactory::createModelBoard() { return VxSudModelBoard::create(); }

engine::RefPtr<VxGenFormatPuzzle> VxSudPuzzleFactory::createFormatPuzzle() { return VxSudFormatPuzzle::create(); }

engine::RefPtr<VxGenFormatSave> VxSudPuzzleFactory::createFormatSave() { return VxSudFormatSave::create(); }
