#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/action/Action.h"
#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Layer.h"
#include "engine/touch/Touch.h"
#include "generic/gui/VxGenGuiCursor.h"
#include "generic/gui/VxGenGuiPalette.h"
#include "generic/model/VxGenModelBoard.h"
#include "generic/model/VxGenModelPosition.h"

class VxGenPuzzle;

// Animations that zoom and pan collect instead of applying their change at once; the
// caller runs them together.
using VxGenGuiActionList = std::vector<engine::RefPtr<engine::Action>>;

// Tag of the congratulations layer on the first child of the view's parent, and of its
// play-time label and its full-window item.
inline constexpr int kVxGenCongratulationsTag = 16777215;
inline constexpr int kVxGenCongratulationsTimeTag = 99;
inline constexpr int kVxGenCongratulationsBackgroundTag = 1111;

// The family-independent board view: a layer whose position is the window point of the
// board's lower-left corner and whose scale is the zoom. It keeps the board inside the
// window while the player zooms and pans, maps layer points to cells and back, carries
// the cursor, remembers zoom, position and cursor in "gui.xml", recognises taps, long
// presses, drags, two-finger pans and pinches, and shows the congratulations screen once
// the puzzle is solved. A family's view supplies the cell size and what gestures mean.
// Layer coordinates have y up; row 0 of the board is at the top.
class VxGenGuiBoard : public engine::Layer {
public:
    ~VxGenGuiBoard() override;
    bool init() override;

    // Touches, one at a time (the gesture recogniser).
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    virtual VxGenModelBoard* getModelBoard() const { return modelBoard_.get(); }
    // The top-left corner of the cells in layer coordinates.
    virtual engine::Vec2 getCellsOrigin() const { return cellsOrigin_; }
    // Height in points that the host covers at the bottom of the window.
    virtual int32_t getBottomInset() const { return bottomInset_; }
    virtual void setBottomInset(int32_t inset) { bottomInset_ = inset; }
    // Re-lays the board out after the window changed.
    virtual void rotateBoardToOrientation();
    // Stops observing every notification.
    virtual void removeAllObservers();
    virtual bool getIsAutoPencilmarksModeOn() const { return false; }
    virtual bool getIsAssistantHintDisplayed() const { return false; }

    // The window the board lives in (the engine's window here).
    virtual engine::Size getWinSize() const;
    // The board's area in window coordinates.
    virtual engine::Rect getBoardFrame() const;
    // The board at scale 1: columns x rows cells.
    virtual engine::Size getBoardSize() const;
    // Points per cell at scale 1.
    virtual int32_t getCellSize() const = 0;

    // Zoom bounds for the current window.
    virtual float getMinZoom() const { return getMinZoomForWinSize(getWinSize()); }
    virtual float getInitialZoom() const { return getInitialZoomForWinSize(getWinSize()); }
    virtual float getMaxZoom() const { return getMaxZoomForWinSize(getWinSize()); }
    // Window width over 320 on phones, over 1024 (landscape) or 768 (portrait) on tablets.
    virtual float getZoomFactorForWinSize(engine::Size size) const;
    virtual float getMinZoomForWinSize(engine::Size size) const;
    // The zoom at which the board fits the window with the margin on every side.
    virtual float getInitialZoomForWinSize(engine::Size size) const;
    virtual float getMaxZoomForWinSize(engine::Size size) const;
    // The square the solved board and the congratulations share, in window coordinates.
    virtual engine::Rect getBoardCongratulationsBoundsForWinSize(engine::Size size) const;

    virtual void showCongratulations(VxGenPuzzle* puzzle);
    virtual void clearCongratulations();
    virtual void onSolvedPuzzleClicked();
    virtual void onNextPuzzleClicked();
    virtual void onPrevPuzzleClicked();

    // Reads the player's settings ("Settings-ShowTime").
    virtual void updatePreferences();
    // The first display: settings, view state, congratulations, then shown and announced.
    virtual void initializeGui();
    virtual void clear();
    virtual void solve();

    // The view state below the root of "gui.xml".
    virtual void loadGuiData(pugi::xml_node root);
    virtual void saveGuiData(pugi::xml_node root);
    virtual void resetGuiData();

    // Zooms to target (kept within the bounds) about anchor, a layer point that stays put
    // on the screen, and returns the scale reached. With actions, the change is added to
    // the list as an animation instead of being applied.
    virtual float zoom(float target, engine::Vec2 anchor);
    virtual float zoom(float target, engine::Vec2 anchor, VxGenGuiActionList* actions);
    virtual float zoom(float target, engine::Vec2 anchor, VxGenGuiActionList* actions, engine::Size window);
    // Moves the board to position, kept within the window for the given scale.
    virtual void pan(engine::Vec2 position, VxGenGuiActionList* actions);
    virtual void pan(engine::Vec2 position, VxGenGuiActionList* actions, float scale);
    virtual void pan(engine::Vec2 position, VxGenGuiActionList* actions, float scale, engine::Size window);

    // Moves the cursor by delta within the cursor bounds and selects the cell under it.
    virtual void refreshCursorLocation(engine::Vec2 delta);
    // Moves the cursor to where the family wants it to rest (nothing here).
    virtual void snapCursor() {}
    // The keyboard's arrows: moves the cursor to the nearest cell dCol columns and dRow rows
    // (down) away, over the gaps between grids, and selects it through the begin and end
    // hooks of a touch on that cell (never a tap, which would apply a locked button).
    // False when there is no such cell or the board is solved.
    virtual bool moveCursorByCells(int32_t dCol, int32_t dRow);

    // Gesture hooks, with points in layer coordinates. The handle hooks answer whether
    // the family view takes (or keeps) the gesture.
    virtual bool handleBeginGesture(engine::Vec2 point) = 0;
    virtual bool handleDragGesture(engine::Vec2 point) = 0;
    virtual bool handlePressGesture(engine::Vec2 point) = 0;
    virtual bool handleTapGesture(engine::Vec2 point) = 0;
    virtual bool handleEndGesture(engine::Vec2 point) = 0;
    // False refuses a second finger.
    virtual bool handleMultiBeginGesture(engine::Vec2 point);
    // One pinch step: zoom by factor about the pinch centre.
    virtual bool handleZoomGesture(engine::Vec2 point, float factor);
    // One pan step: move the board by delta (window coordinates).
    virtual bool handlePanGesture(engine::Vec2 point, engine::Vec2 delta);
    // Animates the zoom to target about the pinch centre.
    virtual bool handleTapZoomGesture(engine::Vec2 point, float target);
    virtual bool handleMultiEndGesture(engine::Vec2 point);
    // Called just before a tap, a long press or a cursor move is handled.
    virtual void detectedTapGesture(engine::Vec2 /*point*/) {}
    virtual void detectedPressGesture(engine::Vec2 /*point*/) {}
    virtual void detectedDragGesture(engine::Vec2 /*point*/) {}

    // Cell geometry in layer coordinates.
    virtual engine::RefPtr<VxGenModelPosition> getCellPositionAt(engine::Vec2 point) const;
    virtual engine::RefPtr<VxGenModelPosition> getCursorPositionAt(engine::Vec2 point) const;
    // The model's cell index under the point (negative off the board).
    virtual int32_t getCellIndexAt(engine::Vec2 point) const;
    // The lower-left corner of the cell under the point.
    virtual engine::Vec2 getCellAnchorAt(engine::Vec2 point) const;
    virtual engine::Vec2 getCellCenterAt(engine::Vec2 point) const;
    virtual engine::Vec2 getCellAnchorByPosition(const VxGenModelPosition* position) const;
    virtual engine::Vec2 getCellAnchorByIndex(int32_t index) const;
    virtual engine::Vec2 getCellCenterByPosition(const VxGenModelPosition* position) const;
    virtual engine::Vec2 getCellCenterByIndex(int32_t index) const;
    virtual bool getIsPointOnBoard(engine::Vec2 point) const;

    // "systemPuzzleReloading": the drawing surface was re-created.
    virtual void onPuzzleReloading();

    // Notification handlers.
    void onClosing();
    void onPreferencesChanged();
    void onPuzzleChanged(engine::Ref* payload);
    // The one-shot timer of the first frame.
    void scheduleInitializeGui();
    // Whether a view-state document ("gui.xml") is usable for a board of rows x cols: the
    // format's own judgement (vxGenIsUsableGuiData), which the checking tools use too.
    static bool isUsableGuiData(const std::string& text, int32_t rows, int32_t cols, pugi::xml_document& doc,
                                std::string* why);
    // "gui.xml": read (a missing or unreadable file resets and writes it), write, reset.
    void loadGuiDataFromXML();
    bool saveGuiDataToXML();
    void resetGuiDataAndSaveToXML();
    // Asks the host to show the cursor tip and remembers that it was shown.
    void alertCursorTip();
    // The long-press timer fired.
    void longPressEnded();

    // The path of "gui.xml" in the puzzle's data directory ("" without a main puzzle).
    std::string getGuiDataPath() const;
    VxGenGuiCursor* getCursor() const { return cursor_.get(); }
    engine::Menu* getInputMenu() const { return inputMenu_.get(); }
    engine::Rect getCursorBounds() const { return cursorBounds_; }
    bool getZoomEnabled() const { return zoomEnabled_; }
    // The colours of the theme the user defaults chose ("Settings-Theme"), read with the
    // preferences.
    const VxGenGuiPalette& palette() const { return *palette_; }
    bool getAtDefaultZoom() const { return atDefaultZoom_; }
    float getLastZoom() const { return lastZoom_; }
    bool getShowTime() const { return showTime_; }
    bool getShowCursorTip() const { return showCursorTip_; }
    // The motion kind of the last two-finger move: 0 undecided, 1 translation, 2 scaling,
    // 3 rotation.
    int32_t getMotionKind() const { return motionKind_; }
    bool getIsPanning() const { return panning_; }
    bool getIsZooming() const { return zooming_; }

protected:
    VxGenGuiBoard() = default;

    // The congratulations layer, or null.
    engine::Node* congratulationsLayer() const;
    // A sprite of one of the host's drawables for the congratulations screen, or null.
    engine::RefPtr<engine::Node> congratulationsImage(const std::string& name) const;
    // The family colours of the congratulations screen.
    engine::Color3B familyColor3B() const;
    engine::Color3B familyColorMid3B() const;
    // Adds the previous and next buttons, bottoms at y, about centre x; returns their width.
    float addCongratulationsButtons(engine::Menu* menu, float x, float y, bool prevEnabled, bool nextEnabled);
    // Cancels the touches the view follows (closing).
    void cancelTouches();
    // Two-finger motion analysis: sets motionKind_.
    float analyzeTouches();
    engine::Vec2 touchInLayer(engine::Vec2 viewPoint) const;
    engine::Vec2 cursorPosition() const;
    bool isModelSolved() const;
    // Takes the touch back from the menu (the menu's touch is cancelled).
    void releaseMenuTouch(engine::Touch* touch);
    // Touch ended or cancelled; a cancelled touch makes no tap and presses no button.
    void endTouch(engine::Touch* touch, bool cancelled);
    void cancelLongPress();

    // Set by the family view.
    engine::RefPtr<engine::Menu> inputMenu_;
    engine::RefPtr<VxGenGuiCursor> cursor_;

    engine::Rect cursorBounds_;
    bool showTime_ = true;
    bool zoomEnabled_ = true;
    const VxGenGuiPalette* palette_ = &kVxGenGuiLightPalette;
    bool atDefaultZoom_ = true;
    float lastZoom_ = 1.0f;
    bool showCursorTip_ = false;
    float boardMargin_ = 20;
    float maxZoomPhone_ = 2.4f;
    float maxZoomTablet_ = 3.0f;
    float minCellPhone_ = 17;
    float minCellTablet_ = 23;
    engine::RefPtr<VxGenModelBoard> modelBoard_;
    engine::Vec2 cellsOrigin_;
    int32_t bottomInset_ = 0;

    // Gesture parameters.
    float tapRadius_ = 40;
    float dragRadius_ = 20;
    float tapTimeout_ = 0.3f;
    float longPressDelay_ = 0.35f;
    bool jumpsCursorToTouch_ = false;

    // Touch state.
    engine::RefPtr<engine::Touch> firstTouch_;
    engine::RefPtr<engine::Touch> secondTouch_;
    engine::RefPtr<engine::Touch> menuTouch_;
    double firstTouchTime_ = 0;
    double secondTouchTime_ = 0;
    engine::Vec2 firstTouchStart_;
    engine::Vec2 secondTouchStart_;
    engine::Vec2 firstTouchLast_;
    engine::Vec2 secondTouchLast_;
    float firstTouchSlop_ = 0;
    float secondTouchSlop_ = 0;
    engine::Vec2 gestureAnchor_;
    bool gestureActive_ = false;
    bool withinDragRadius_ = false;
    bool longPressPending_ = false;
    bool panning_ = false;
    bool zooming_ = false;
    int32_t motionKind_ = 0;
    float filteredTranslation_ = 0;
    float filteredScaling_ = 0;
    float filteredRotation_ = 0;
    float pinchSpread_ = 0;
    float pinchFactor_ = 1;
    engine::Vec2 pinchCentre_;
};
