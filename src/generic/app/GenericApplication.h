#pragma once

#include <cstdint>
#include <string>

#include "engine/app/Application.h"
#include "engine/base/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine
class VxGenGuiBoard;

// The program's application object: sets the engine up at launch, pauses the play clock
// and saves in the background, and opens the puzzles the host asks for. One per
// process, kept for its whole life; the family's subclass adds its factory, colours and
// board view.
class GenericApplication : public engine::Application, public engine::Ref {
public:
    ~GenericApplication() override;

    // The live application, or null before the renderer's first initialisation.
    static GenericApplication* shared();

    // Launch: the director on the shared GL view, content scale 1, 40 frames a second.
    bool onLaunch() override;
    // Pauses the open puzzle's clock and posts "systemAppClosing" (everything saves).
    void onEnterBackground() override;
    // Resumes the clock unless the board is solved.
    void onEnterForeground() override;

    // The scene holding the board view of the open puzzle (null before one is loaded).
    virtual engine::Scene* getGuiBoardScene() const { return boardScene_.get(); }
    virtual bool getIsForeground() const { return isForeground_; }
    // Opens the puzzle: the old view stops observing, then the puzzle loads from its data
    // directory. A refused identifier (see VxAppUtils::getDataDir) opens nothing.
    virtual void loadPuzzle(const std::string& puzzleId, const std::string& volumeId, int32_t puzzleIndex,
                            int32_t volumeSize);
    // Lets the open puzzle's view go: it stops observing, the stack pops to the root scene
    // and the board scene is released. The puzzle itself stays the main puzzle.
    void releaseBoardView();
    virtual bool initInstance() { return true; }

    // Packed 0xRRGGBBAA colours of the family.
    uint32_t getFamilyColor() const { return familyColor_; }
    uint32_t getFamilyColorMid() const { return familyColorMid_; }

    // Hooks for the views to pause or resume the frame loop; no effect in this program.
    static void pauseDirector() {}
    static void playDirector() {}

    // The first direct child of scene that is a board view, or null.
    static VxGenGuiBoard* findGuiBoard(engine::Node* scene);
    // A packed 0xRRGGBBAA colour as four bytes.
    static engine::Color4B colorFromPacked(uint32_t rgba);

protected:
    GenericApplication() = default;
    // Keeps scene as the board scene (releasing the previous one).
    void setGuiBoardScene(engine::Scene* scene);
    // A colour layer of the family's middle colour over the window, drawn with the
    // blend factors ONE_MINUS_DST_COLOR and ZERO (the background of every scene).
    engine::RefPtr<engine::Node> createBackgroundLayer() const;

    uint32_t familyColor_ = 0;
    uint32_t familyColorMid_ = 0;

private:
    engine::RefPtr<engine::Scene> boardScene_;
    bool isForeground_ = false;
};

// Makes this program's application object (defined by the program's family; the
// renderer's entry hands it to VxAppLifecycle).
engine::RefPtr<GenericApplication> createApplication();
