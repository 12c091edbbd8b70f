#pragma once

#include "generic/app/GenericApplication.h"

// The Sudoku program's application: installs the Sudoku factory at launch, has the
// Sudoku colours and shows every opened puzzle in a scene of its own with the Sudoku
// board view.
class SudokuApplication : public GenericApplication {
public:
    static engine::RefPtr<SudokuApplication> create();

    // Installs the Sudoku factory, then the generic launch.
    bool onLaunch() override;
    // Loads, then pushes a scene holding the background layer and a new board view.
    void loadPuzzle(const std::string& puzzleId, const std::string& volumeId, int32_t puzzleIndex,
                    int32_t volumeSize) override;

private:
    SudokuApplication();
};
