#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/base/OrderedMap.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatch.h"
#include "generic/gui/VxGenGuiBoard.h"
#include "generic/gui/VxGenGuiPalette.h"
#include "generic/model/VxGenModelIntSet.h"
#include "sudoku/gui/VxInformationPanel.h"
#include "sudoku/gui/VxSudGroupNode.h"
#include "sudoku/gui/VxSudChainNode.h"
#include "sudoku/gui/VxSudGuiDigitAtlas.h"

namespace engine {
class MenuItem;
class MenuItemSprite;
class MenuItemToggle;
class Texture2D;
}  // namespace engine
class SudNextMoveHintData;
class VxGenGuiBoardMenu;
class VxSudModelBoard;

// Layer tags of the Sudoku board; other code finds the layers by them.
enum VxSudGuiBoardTag : int {
    VxSudTagBackground = 1,    // white sub-grid rectangles
    VxSudTagDigits = 2,        // the cell nodes holding the digits
    VxSudTagMarks = 3,         // the pencil-mark sprites
    VxSudTagConflicts = 4,     // conflict rings
    VxSudTagHighlights = 5,    // cell highlight squares
    VxSudTagMarkHighlights = 6,
    VxSudTagDiagonals = 7,     // dots of the diagonals
    VxSudTagGroupNode = 8,     // the block outline
    VxSudTagRings = 9,         // rings around marks and cells (errors, hints)
    VxSudTagHintOverlay = 10,  // crossed-out marks of a hint
    VxSudTagCoordinates = 11,  // row numbers and column letters
    VxSudTagCages = 12,        // cage outlines and totals
    VxSudTagChains = 13,       // the links of chain blocks
    VxSudTagOddCells = 14,     // odd cells' discs and even cells' squares
    VxSudTagLegend = 998,      // the odd-even legend, on the board's parent
    VxSudTagMenu = 999,        // the number pad, on the board's parent
};

// Menu item tags of the number pad besides the digits 1..N and the pencil digits 100+d.
inline constexpr int kVxSudMenuClearTag = 0;
inline constexpr int kVxSudMenuPencilToggleTag = -1;
// Face children of a menu item.
inline constexpr int kVxSudMenuFaceTag = 10000;
inline constexpr int kVxSudMenuGridTag = 20000;
// lockedMenuItemTag when nothing is locked.
inline constexpr int kVxSudNoLockedItem = INT32_MIN;

// The Sudoku board's colours in the light theme (the views draw with the palette of the
// chosen theme, VxGenGuiPalette).
namespace VxSudGuiColors {
inline constexpr const VxGenGuiPalette& kLight = kVxGenGuiLightPalette;
inline constexpr engine::Color3B kGrid = kLight.grid;
inline constexpr engine::Color3B kUserDigit = kLight.userDigit;
inline constexpr engine::Color3B kWhite = kLight.boardBackground;
inline constexpr engine::Color3B kSpecialCell = kLight.specialCell;
inline constexpr engine::Color3B kOddCell = kLight.oddCell;
inline constexpr engine::Color3B kDiagonalDots = kLight.diagonalDots;
inline constexpr engine::Color3B kHighlight = kLight.highlight;
inline constexpr engine::Color3B kExcluded = kLight.excluded;
inline constexpr engine::Color3B kMark = kLight.mark;
inline constexpr engine::Color3B kError = kLight.error;
inline constexpr engine::Color3B kPadFace = kLight.padFace;
inline constexpr engine::Color3B kPadDimmed = kLight.padDimmed;
inline constexpr engine::Color3B kPadLockedOther = kLight.padLockedOther;
inline constexpr engine::Color3B kCage = kLight.cage;
inline constexpr std::array<engine::Color3B, 8> kChainTints = kLight.chainTints;
}  // namespace VxSudGuiColors

// The Sudoku board view: the grid of every variant, digits, pencil marks, highlights,
// conflict rings and the error display, the number pad and the meaning of the gestures.
// It reads the model and redraws from its notifications; every player action goes to
// the model inside one history group.
class VxSudGuiBoard : public VxGenGuiBoard {
public:
    static engine::RefPtr<VxSudGuiBoard> create();
    ~VxSudGuiBoard() override;
    bool init() override;
    void draw() override;

    // ---- Overrides of the generic board.
    void rotateBoardToOrientation() override;
    void removeAllObservers() override;
    bool getIsAutoPencilmarksModeOn() const override { return autoPencilmarksMode_; }
    bool getIsAssistantHintDisplayed() const override { return currentHint_ != nullptr; }
    // The level of the hint on display (1 to 3), 0 when none is shown.
    int32_t getHintLevel() const { return currentHint_ ? hintLevel_ : 0; }
    engine::Size getWinSize() const override;
    int32_t getCellSize() const override;
    float getMinZoomForWinSize(engine::Size size) const override;
    float getInitialZoomForWinSize(engine::Size size) const override;
    float getMaxZoomForWinSize(engine::Size size) const override;
    void updatePreferences() override;
    void initializeGui() override;
    void loadGuiData(pugi::xml_node root) override;
    void saveGuiData(pugi::xml_node root) override;
    void resetGuiData() override;
    using VxGenGuiBoard::pan;
    void pan(engine::Vec2 position, VxGenGuiActionList* actions) override;
    void pan(engine::Vec2 position, VxGenGuiActionList* actions, float scale, engine::Size window) override;
    void refreshCursorLocation(engine::Vec2 delta) override;
    void snapCursor() override;
    bool handleBeginGesture(engine::Vec2 point) override;
    bool handleDragGesture(engine::Vec2 point) override;
    bool handlePressGesture(engine::Vec2 point) override;
    bool handleTapGesture(engine::Vec2 point) override;
    bool handleEndGesture(engine::Vec2 point) override;
    void detectedTapGesture(engine::Vec2 point) override;
    void onPuzzleReloading() override;
    bool moveCursorByCells(int32_t dCol, int32_t dRow) override;

    // ---- Keyboard (VxSudGuiBoardKeys.cpp): each key presses the pad button a finger would,
    // on the cell under the cursor. A key while a hint is shown only hides the hint, as a
    // tap does. Each answers whether a button was pressed.
    // A digit 1..N: its pad button (on a tablet in key pencil mode, the pencil keypad's).
    bool pressDigitKey(int32_t digit);
    // Backspace or Delete: the clear button.
    bool pressEraseKey();
    // The pencil key: the pencil toggle on a phone; a tablet has none, so there digit keys
    // go to the pencil keypad while the key's mode is on.
    bool pressPencilKey();
    // Whether digit keys enter pencil marks.
    bool getKeyPencilMode() const { return isTablet() ? keyPencilMode_ : pencilmarksMode_; }
    // Enter and Escape while a hint is shown: the hint panel's More (before the last
    // level) or Accept, and its Cancel button.
    bool pressHintButtonKey(bool accept);

    // ---- Accessors for the panels and the block outline node.
    int32_t getCellSizePub() const { return getCellSize(); }
    engine::Size getWinSizePub() const { return getWinSize(); }
    engine::Rect getBoardFramePub() const { return getBoardFrame(); }
    engine::Vec2 getCellAnchorByIdx(int32_t index) const { return getCellAnchorByIndex(index); }
    VxSudModelBoard* sudBoard() const;
    float getBoardLineWidth() const { return boardLineWidth_; }
    int32_t getValuesPerCell() const { return valuesPerCell_; }
    int32_t getHighlightedValue() const { return highlightedValue_; }
    int32_t getExcludedValue() const { return excludedValue_; }
    int32_t getLockedMenuItemTag() const { return lockedMenuItemTag_; }
    bool getPencilmarksMode() const { return pencilmarksMode_; }
    const VxGenModelIntSet* getErrorCells() const { return errorCells_.get(); }
    VxInformationPanel* getInfoPanel() const { return infoPanel_.get(); }
    VxSudGroupNode* getGroupNode() const { return groupNode_.get(); }
    // The menu (number pad) of the board, or null before it is built.
    VxGenGuiBoardMenu* getPadMenu() const;
    // The digit sprite of a cell (the cell node's child tag 2), or null.
    engine::Sprite* digitSpriteForCell(int32_t cell) const;
    engine::Sprite* markSprite(int32_t cell, int32_t digit) const;
    engine::Sprite* markHighlight(int32_t cell, int32_t digit) const;
    engine::Sprite* cellHighlight(int32_t cell) const;
    engine::Sprite* conflictSprite(int32_t cell) const;
    // Appends part to a triangle strip, joined by triangles of no area.
    static void appendStrip(std::vector<engine::Vec2>& strip, const std::vector<engine::Vec2>& part);
    // Where the pencil mark of digit sits in the cell (lower-left corner, board space).
    engine::Vec2 markSlotOrigin(int32_t cell, int32_t digit) const;
    engine::Size markSlotSize() const { return {markWidth_, markHeight_}; }
    // The scale of the mark slots of a cell: below 1 in a caged cell, smaller still in a
    // cell carrying a cage total.
    float markSlotScale(int32_t cell) const;
    // Where a cell's marks go: the grid's right and bottom edges in the cell (board units
    // from the cell's anchor) and its scale.
    struct MarkRegion {
        float right;
        float bottom;
        float scale;
    };
    MarkRegion markRegion(int32_t cell) const;
    // Whether the cell belongs to a cage, and the box of a cage total (board space; the
    // zero rectangle for a cell without one). The digit of such a cell shrinks into its
    // lower-right corner, clear of the box.
    bool isCaged(int32_t cell) const { return cell >= 0 && size_t(cell) < cagedCells_.size() && cagedCells_[size_t(cell)]; }
    engine::Rect cageLabelBox(int32_t cell) const;
    // The part of the cell its digit keeps in a cell carrying a cage total.
    static constexpr float kCageDigitScale = 0.7f;
    // How far inside a caged cell its marks stay, clear of the dotted line (cell sizes).
    static constexpr float kCageClearance = 0.15f;
    // The cells whose top-left corner carries a cage total (cage cell -> total).
    const engine::OrderedMap<int32_t, int32_t>& cageLabelCells() const { return cageLabels_; }
    // The links of the chain blocks as drawn: the two cells, the chain (its order among
    // the chain blocks), its tint and its lane (0 on the line through the cells' centres;
    // links of one row or column that overlap run beside each other in other lanes).
    struct ChainLink {
        int32_t from;
        int32_t to;
        int32_t chain;
        engine::Color3B colour;
        int32_t lane;
    };
    const std::vector<ChainLink>& chainLinks() const { return chainLinks_; }
    // Where a link's band starts and ends (board space).
    std::pair<engine::Vec2, engine::Vec2> chainLinkEnds(const ChainLink& link) const;
    // The chain a cell belongs to (-1 for none), and a chain's tint.
    int32_t chainOfCell(int32_t cell) const;
    engine::Color3B chainTint(int32_t chain) const;

    // ---- Drawing.
    void buildCellsWithScale(float scale);
    void buildMarksWithScale(float scale);
    void updateCellsVertices();
    void updateBordersVertices();
    void updateBoxesVertices();
    void updateCagesVertices();
    void updateChainLinks();
    void createConflictTexture();
    engine::RefPtr<engine::Texture2D> textureForValue(unsigned value, engine::Size box, const std::string& font,
                                                      float fontSize, bool combined);
    // The texture cache: build scale key -> digit -> texture.
    using DigitTextures = engine::OrderedMap<int32_t, engine::RefPtr<engine::Texture2D>>;
    const engine::OrderedMap<int32_t, DigitTextures>& getTextureCache() const { return textureCache_; }

    // ---- Colour theme (VxSudGuiBoardTheme.cpp).
    // Draws every layer again in the current palette (after the theme changed).
    void repaint();
    // The scene's background layer in the palette's colour (the light theme leaves the
    // application's colour).
    void applySceneBackground();
    // The odd-even legend (VxSudGuiBoardLegend.cpp): made with the view, placed with the pad.
    void buildLegend();
    void placeLegend(engine::Size window, float boardScale, engine::Vec2 boardPosition);

    // ---- Updating.
    void updateAll();
    void updateCell(int32_t cell);
    void updateCellWithValue(int32_t cell, int32_t value);
    void updatePencilMarksForCell(int32_t cell);
    void updateConflictForCell(int32_t cell);
    void highlightValue(int32_t value);
    void unhighlightValue(int32_t value);
    void highlightExcludedValue(int32_t value);
    // Tints a cell's digit (no effect on an empty cell).
    void tintDigit(int32_t cell, engine::Color3B color);
    // The colour a cell's digit has at rest.
    engine::Color3B restingDigitColor(int32_t value) const;
    void resetErrors();
    void showErrors(bool show);
    void fixErrors();
    void checkPuzzle();
    void addPencilMarkMarkInCircleWithColor(engine::Color3B color, engine::Sprite* mark, engine::Sprite* highlight);
    void addPencilMarkCrossedWithColor(engine::Color3B color, engine::Sprite* mark, engine::Sprite* highlight);
    // The size of a mark's highlight square, made a transparent box for an overlay.
    static engine::Size referenceBoxOf(engine::Sprite* highlight);
    // How far rings and strikes sit above their mark's box (small boards).
    float markLift() const;

    // ---- Highlight and shading rules of the gestures.
    void leaveShading();
    void applyTapHighlight(int32_t cell);
    void applyLongPressShading(int32_t cell);

    // ---- Number pad and input modes.
    void buildMenuForPhone();
    void buildMenuForPad();
    void updateMenu();
    // Every cell whose solution is the digit holds it (N cells on a board of one grid).
    bool isDigitComplete(int32_t digit) const;
    void repositionMenu(engine::Size window, float boardScale, engine::Vec2 boardPosition);
    engine::Size getOptimalMenuSize() const;
    void repositionInformationPanel(engine::Size window, float buttonSize);
    void onMenuNumPadClicked(engine::MenuItem* item);
    void onMenuPencilmarkClicked(engine::MenuItem* item);
    void onMenuClearClicked(engine::MenuItem* item);
    void onMenuPencilmarkToggle(engine::MenuItem* item);
    void onMenuLongPress(engine::Ref* item);
    void updateCursor();
    void moveCursorToInitialCell();
    void switchToAutoPencilmarksMode(bool on);
    // The board's minimum margin (the generic boardMargin after init).
    float getMinimumMargin() const;

    // ---- Notification handlers.
    void onDataUpdated(engine::Ref* payload);
    void onCellChanged(engine::Ref* payload);
    void onPencilmarksChanged(engine::Ref* payload);
    void onConflictsChanged(engine::Ref* payload);
    void onSelectedCellChanged(engine::Ref* payload);
    void onTapOnPanel(engine::Ref* payload);
    void onTapOnBGNode(engine::Ref* payload);
    void onAcceptInfoTapped(engine::Ref* payload);
    void onCancelInfoTapped(engine::Ref* payload);
    void onActionUndo(engine::Ref* payload);
    void onActionRedo(engine::Ref* payload);
    void onActionClearMarks(engine::Ref* payload);
    void onActionAutofill(engine::Ref* payload);
    void onActionRestart(engine::Ref* payload);
    void onActionCheckPuzzle(engine::Ref* payload);
    void onActionFixPuzzle(engine::Ref* payload);
    void onActionShowAssistant(engine::Ref* payload);
    void onMoreInfoTapped(engine::Ref* payload);
    void onActionsShowed(engine::Ref* payload);
    void onSolvedAnimationEnded();

    // ---- Hints on the board (VxSudGuiBoardHint.cpp).
    // Shows the hint at a level (1 the nudge: the area only; 2 the pattern; 3 the move,
    // with Accept); the panel's More button goes a level up.
    void showMoveHint(SudNextMoveHintData* hint, bool animated, int32_t level = 1);
    void hideMoveHint(bool animated);
    void commitMoveHint(SudNextMoveHintData* hint);
    // Puts the cursor, the pad, the highlight and the shading aside for a hint, and back.
    void prepareBoardForHint();
    void prepareBoardAfterHint();
    // Makes the hint panel and the block outline node (the outline node survives rebuilds).
    void createHintNodes();
    // The panel follows the left-handed setting.
    void updateHintPanelHand();
    // Lays a shown hint out again after the window changed.
    void relayoutHint();
    bool isHintPanelVisible() const;
    // The hint panel covers the pad: its extent across the window.
    void placeHintPanel(int32_t height);
    // "Show me this cell": the selected cell's digit from the solution, shown as a hint at
    // its last level and drawn like any placement (Accept places it as one undo step,
    // Cancel gives the board back). Nothing is shown without a selected cell, for a given,
    // for a cell that holds a digit, on a solved board or when the solution is not known:
    // the result says which, and revealMessageKey the words a host shows for it.
    enum class RevealResult : int32_t { Shown = 0, NoCell = 1, Given = 2, Filled = 3, NoSolution = 4 };
    RevealResult revealSelectedCell();
    // The localisation key of a result's message; null for Shown.
    static const char* revealMessageKey(RevealResult result);

protected:
    VxSudGuiBoard() = default;

    // ---- Hint helpers (VxSudGuiBoardHint.cpp).
    void shadeCellForHint(int32_t cell);
    // Shows a mark in black; circled: with its highlight and a blue circle.
    void showMarkForHint(int32_t cell, int32_t digit, bool circled);
    // The hint's chain links between the centres of their candidates' mark slots, in the
    // layer's space.
    std::vector<VxSudChainNode::Segment> chainSegmentsForHint(const SudNextMoveHintData& hint,
                                                              engine::Node* layer) const;
    bool hintCursorWasVisible_ = false;
    int32_t hintSavedHighlightedValue_ = 0;
    int32_t hintSavedExcludedValue_ = 0;

    // The pad button with the tag, when a key may press it now (unsolved board, pad shown, no
    // hint: a shown hint is hidden instead); else null.
    engine::MenuItem* padButtonForKey(int tag);

    // Layers by tag.
    engine::SpriteBatch* batch(int tag) const;
    engine::Node* layerNode(int tag) const;
    // A solid square sprite (one opaque texel of "sym32.png" stretched by its scale).
    engine::RefPtr<engine::Sprite> solidSprite(engine::Vec2 position, engine::Size size, engine::Color3B color) const;
    bool hasCells() const { return !cellNodes_.empty(); }
    bool isCell(int32_t cell) const { return cell >= 0 && cell < int32_t(cellNodes_.size()); }
    bool isTablet() const;
    // The digits of a cell's current value (0 for empty).
    int32_t digitOf(int32_t cell) const;
    void prepareValueAtlas(float scale);
    void prepareCageAtlas();
    void prepareMarkAtlas(float scale);
    void countDigitTotals();
    void buildLayers();
    void buildCells();
    void buildDiagonals();
    void buildCageLabels();
    void buildChainLinks();
    void rebuildCoordinateLabels(float scale);
    void installMenu(const std::vector<engine::RefPtr<engine::MenuItem>>& items, bool tallPencilLock);
    // Packs every picture the pad shows (button images, digit faces, "X", the digits of
    // its pencil grids) into the pad atlas, so that the whole pad draws in one call.
    void preparePadAtlas(float gridInset, float gridVerticalInset, float gridFontSize);
    // A sprite of the pad atlas (anchored at its lower left corner for images); null when absent.
    engine::RefPtr<engine::Sprite> padSprite(int32_t key) const;
    // One of the pad's images, in the palette's tint for it.
    engine::RefPtr<engine::Sprite> padImage(const std::string& name) const;
    // Makes the pad again (its images in the current palette), keeping its state and visibility.
    void rebuildPad();
    void addDigitFace(engine::Node* item, int digit);
    engine::RefPtr<engine::MenuItemSprite> makePadItem(int tag, const std::string& normal, const std::string& pushed);
    void addGrid(engine::Node* item, int digit, float inset, float verticalInset, engine::Vec2 offset, int tag, int z);
    void colourGrid(engine::Node* grid, int ownDigit, engine::Color3B own, engine::Color3B others);
    // The generic view observes some of the same names as this one; the notification
    // centre keeps one registration per observer and name, so this view registers under
    // a key of its own.
    const void* observerKey() const { return &cellNodes_; }
    void observe(const char* name, void (VxSudGuiBoard::*handler)(engine::Ref*));
    void registerObservers();

    bool tablet_ = false;
    // Sizes.
    int32_t valuesPerCell_ = 0;
    int32_t markColumns_ = 3;
    int32_t markRows_ = 3;
    float markWidth_ = 0;
    float markHeight_ = 0;
    mutable int32_t cachedCellSize_ = 0;
    mutable float boardLineWidth_ = 0;

    // Per-cell nodes.
    std::vector<engine::RefPtr<engine::Sprite>> cellNodes_;
    std::vector<engine::RefPtr<engine::Sprite>> cellHighlights_;
    std::vector<engine::RefPtr<engine::Sprite>> markSprites_;
    std::vector<engine::RefPtr<engine::Sprite>> markHighlights_;
    std::vector<engine::RefPtr<engine::Sprite>> conflictSprites_;

    // Grid geometry in board space.
    std::vector<engine::Vec2> rowColumnLines_;
    std::vector<std::vector<engine::Vec2>> boxOutlines_;
    std::vector<engine::Vec2> gridRectangles_;
    std::vector<engine::Vec2> diagonalSegments_;
    // Thick lines (box and sub-grid outlines) as one triangle strip, and their corners,
    // which get joint octagons.
    std::vector<engine::Vec2> thickStrip_;
    std::vector<engine::Vec2> joints_;
    // Cage outlines: their dots, and the totals by their top-left cell.
    std::vector<engine::Vec2> cageDots_;
    float cageDotSize_ = 0;
    engine::OrderedMap<int32_t, int32_t> cageLabels_;
    float cageLabelHeight_ = 0;
    std::vector<bool> cagedCells_;
    std::map<int32_t, engine::Rect> cageLabelBoxes_;
    // Chain links, the chain of each chain cell and each chain's tint.
    std::vector<ChainLink> chainLinks_;
    std::map<int32_t, int32_t> chainOfCell_;
    std::vector<int32_t> chainTintIndex_;

    // Textures: the cache by scale key, and one atlas per kind so that every layer of
    // digits or marks draws in one call.
    engine::OrderedMap<int32_t, DigitTextures> textureCache_;
    VxSudGuiDigitAtlas valueAtlas_;
    VxSudGuiDigitAtlas markAtlas_;
    VxSudGuiDigitAtlas cageAtlas_;
    float valueTextureScale_ = 0;
    float markTextureScale_ = 0;
    engine::RefPtr<engine::Texture2D> conflictTexture_;
    engine::RefPtr<engine::Texture2D> dotTexture_;

    // The scene background's own colour, kept while another theme colours it.
    engine::Color3B savedSceneColour_;
    bool sceneColourSaved_ = false;

    // Settings and view state.
    bool visualEnhancements_ = true;
    bool showConflicts_ = false;
    bool leftHanded_ = false;
    int32_t highlightedValue_ = 0;
    int32_t excludedValue_ = 0;
    bool refreshVisual_ = false;
    bool autoPencilmarksMode_ = false;
    bool pencilmarksMode_ = false;
    int32_t lockedMenuItemTag_ = kVxSudNoLockedItem;
    // Tablets: digit keys press the pencil keypad's buttons.
    bool keyPencilMode_ = false;
    bool clickFromMenu_ = true;
    engine::Vec2 cursorBeforeTap_;
    engine::RefPtr<VxGenModelIntSet> errorCells_;
    // How many cells of the solution hold each digit.
    std::vector<int32_t> digitTotals_;
    engine::RefPtr<engine::Sprite> lockImage_;
    engine::RefPtr<engine::Sprite> pencilLockImage_;
    VxSudGuiDigitAtlas padAtlas_;

    // Hint on display, its level and its companions.
    engine::RefPtr<SudNextMoveHintData> currentHint_;
    int32_t hintLevel_ = 1;
    engine::RefPtr<VxGenModelIntSet> hintGroup_;
    engine::RefPtr<VxInformationPanel> infoPanel_;
    engine::RefPtr<VxSudGroupNode> groupNode_;
};
