#pragma once

#include <string>

#include <pugixml.hpp>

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
    // The family's judgement of a puzzle document beyond what its records read: true when
    // a board can be built and played from it, else false with error saying why. The
    // application and the checking tools ask this same question.
    virtual bool checkPuzzleDocument(const pugi::xml_node& root, std::string* error) {
        (void)root;
        (void)error;
        return true;
    }

    // What is wrong with a playable puzzle document (checkPuzzleDocument true) for a
    // finished puzzle, such as a stored solution that is not its only one; empty when
    // nothing is. The application opens such a puzzle with this as a warning; the checking
    // tools report it as a problem.
    virtual std::string puzzleDocumentFlaw(const pugi::xml_node& root) {
        (void)root;
        return std::string();
    }

    // Installs the shared factory (null removes it).
    static void setSharedFactory(VxGenPuzzleFactory* factory);
    static VxGenPuzzleFactory* getSharedFactory();
};
