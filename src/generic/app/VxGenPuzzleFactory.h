#pragma once

#include "engine/base/Ref.h"

class VxGenModelBoard;
class VxGenFormatPuzzle;
class VxGenFormatSave;

// The family's factory of the puzzle-file record, the progress record and the board
// model. One shared factory is installed at launch.
class VxGenPuzzleFactory : public engine::Ref {
public:
    // A new board, to be built by its init.
    virtual engine::RefPtr<VxGenModelBoard> createModelBoard() = 0;
    virtual engine::RefPtr<VxGenFormatPuzzle> createFormatPuzzle() = 0;
    virtual engine::RefPtr<VxGenFormatSave> createFormatSave() = 0;

    // Installs the shared factory (null removes it).
    static void setSharedFactory(VxGenPuzzleFactory* factory);
    static VxGenPuzzleFactory* getSharedFactory();
};
