// Building the Sudoku board's layers, its digit and mark textures and its grid geometry,
// and drawing the grid.
#include <algorithm>
#include <cmath>
#include <map>

#include "engine/app/Director.h"
#include "engine/render/DrawPrimitives.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/RenderTarget.h"
#include "generic/gui/VxGenGuiBoardMenu.h"
#include "generic/gui/VxGenGuiCursor.h"
#include "generic/gui/VxGenGuiPrimitives.h"
#include "generic/gui/VxGenGuiUtils.h"
#include "sudoku/gui/VxSudBlockingNode.h"
#include "sudoku/gui/VxSudGuiBoard.h"
#include "sudoku/gui/VxSudRoundedCursor.h"
#include "sudoku/model/VxSudModelBoard.h"

using engine::Color4F;
using engine::Director;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Sprite;
using engine::SpriteBatch;
using engine::Texture2D;
using engine::Vec2;

namespace {

constexpr const char* kSolidImage = "sym32.png";
// Solid sprites stretch this one texel region, so one texture serves the background, the
// highlights and the mark highlights, and each can sit in a batch. Being 1 by 1, it makes the
// sprite's scale equal to the size asked for.
const Rect kSolidTexel(2, 2, 1, 1);
constexpr Color4F kWhite4F{1, 1, 1, 1};
constexpr Color4F kClear4F{0, 0, 0, 0};
// The disc of an odd cell and the rim around an even cell's square, in cell sizes.
constexpr float kOddDiscRadius = 0.4f;
// For a cell of 50 the square is inset by 6 and measures 38, while the odd disc has a radius of 20
// and so measures 40 across.
constexpr float kEvenSquareInset = 0.12f;

// Key of the texture cache: value digits by scale, mark digits 100000 above them.
int32_t valueCacheKey(float scale) { return int32_t(scale * 1000); }
// Both kinds of key index the same textureCache_. A scale of 1.5 gives 1500 for values and 101500
// for marks, so the two ranges stay apart for scales below 100. The cast drops everything under a
// thousandth, so 1.0 and 1.0004 share an entry.
int32_t markCacheKey(float scale) { return int32_t(scale * 1000) + 100000; }

}  // namespace

void VxSudGuiBoard::appendStrip(std::vector<Vec2>& strip, const std::vector<Vec2>& part) {
    // An empty part has no front point to join to, and leaving here also keeps the strip free of a
    // stray joint.
    if (part.empty()) return;
    // Two repeated points join the strips with triangles of no area.
    if (!strip.empty()) {
        // A strip ending in A and a part starting with B become A A B B: the first B is pushed
        // here and the second comes with the insert below. The first part needs no joint, so it
        // goes in unchanged.
        strip.push_back(strip.back());
        strip.push_back(part.front());
    }
    strip.insert(strip.end(), part.begin(), part.end());
}

// Null when the tag has no child or the child is not a batch. buildLayers leaves out a layer whose
// texture is missing, so callers test the result before adding sprites.
engine::SpriteBatch* VxSudGuiBoard::batch(int tag) const { return dynamic_cast<SpriteBatch*>(childByTag(tag)); }

engine::Node* VxSudGuiBoard::layerNode(int tag) const { return childByTag(tag); }

// The anchor is the lower-left corner, so position is the corner of the filled area and not its
// centre. The result is null when the image or the sprite cannot be made.
RefPtr<Sprite> VxSudGuiBoard::solidSprite(Vec2 position, Size size, engine::Color3B color) const {
    Texture2D* texture = engine::TextureCache::shared().addImage(kSolidImage);
    if (!texture) return nullptr;
    auto sprite = VxGenGuiUtils::spriteWithTexture(texture, kSolidTexel);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(position);
    sprite->setScaleX(size.width / kSolidTexel.size.width);
    sprite->setScaleY(size.height / kSolidTexel.size.height);
    sprite->setColor(color);
    return sprite;
}

// The order of the steps matters: textures and atlases come first because buildLayers creates its
// batches from them, then the geometry, then the sprites that are placed in the layers by that
// geometry.
void VxSudGuiBoard::initializeGui() {
    VxSudModelBoard* board = sudBoard();
    if (!board) {
        VxGenGuiBoard::initializeGui();
        return;
    }
    const float cs = float(getCellSize());
    const float contentScale = Director::shared().contentScaleFactor();
    // The board's value count is one more than the number of digits a cell can hold: a count of 10
    // gives digits 1 to 9.
    valuesPerCell_ = board->getValuesCount() - 1;
    // Nine digits give 3 columns and 3 rows, six give 3 and 2, sixteen give 4 and 4. The lower
    // limit of one row avoids a division by zero in markHeight_ when there are fewer digits than
    // columns.
    markColumns_ = valuesPerCell_ < 10 ? 3 : 4;
    markRows_ = std::max(1, valuesPerCell_ / markColumns_);
    markWidth_ = 0.9f * cs / float(markColumns_);
    markHeight_ = 0.9f * cs / float(markRows_);
    countDigitTotals();
    // Zero marks both scales as not built yet. Without it, buildCellsWithScale and
    // buildMarksWithScale would return early after a rebuild at the same scale and leave the new
    // sprites without their content.
    valueTextureScale_ = 0;
    markTextureScale_ = 0;

    const float r = 0.7f * boardLineWidth_;
    dotTexture_ = VxGenGuiUtils::textureCircleInRect(3 * r, 3 * r, r, kWhite4F, kWhite4F, 2);
    createConflictTexture();
    prepareValueAtlas(contentScale);
    prepareMarkAtlas(contentScale);
    prepareCageAtlas();
    updateCagesVertices();
    updateChainLinks();
    buildLayers();

    createHintNodes();
    const Size win = Director::shared().winSize();
    // A square with the longer window side covers the window whichever way round it is.
    const float side = std::max(win.width, win.height);
    if (auto blocking = VxSudBlockingNode::create(Rect(0, 0, side, side)); blocking && parent()) {
        parent()->addChild(blocking.get(), 121);
    }
    auto cursor = VxSudRoundedCursor::create(Rect(-cs / 2, -cs / 2, cs, cs));
    // The previous cursor leaves its parent before the reference is replaced, so initializing
    // again does not leave two cursors on the board.
    if (cursor_) cursor_->removeFromParent();
    cursor_ = cursor;

    VxGenGuiBoard::initializeGui();
    // These three fill the point lists that the build steps read: buildCells takes its background
    // from gridRectangles_ and buildDiagonals its dots from diagonalSegments_. updateBoxesVertices
    // reads gridRectangles_ too, so it has to follow updateBordersVertices.
    updateCellsVertices();
    updateBordersVertices();
    updateBoxesVertices();

    buildCells();
    buildDiagonals();
    buildCageLabels();
    buildChainLinks();
    // buildCells leaves the mark sprites hidden and the cell nodes blank. These two calls bring in
    // the board's digits and marks, cell by cell, and need the sprite arrays to be filled already.
    buildCellsWithScale(contentScale);
    buildMarksWithScale(contentScale);

    if (cursor_) addChild(cursor_.get(), 100);
    updateCursor();
    if (isTablet()) {
        buildMenuForPad();
    } else {
        buildMenuForPhone();
    }
    if (VxGenGuiBoardMenu* menu = getPadMenu(); menu && board->getIsSolved()) menu->setVisible(false);
    applySceneBackground();
    buildLegend();

    // The highlight sprites have just been recreated hidden, so the highlight in force is applied
    // again. An excluded value takes precedence over a highlighted one.
    if (visualEnhancements_) {
        if (excludedValue_ > 0) {
            highlightExcludedValue(excludedValue_);
        } else if (highlightedValue_ > 0) {
            highlightValue(highlightedValue_);
        }
    }
}

// Creates the empty layers that the other build methods find again by tag. The z values set the
// stacking: backgrounds and highlights below zero, then digits at 3, rings at 4, marks at 5,
// conflict rings at 6, and hints and coordinates on top.
void VxSudGuiBoard::buildLayers() {
    const VxSudModelBoard* board = sudBoard();
    const size_t cells = size_t(board->getCellsCount());
    const size_t n = size_t(valuesPerCell_);
    // Layers from an earlier build go first; otherwise a second child with the same tag would be
    // added and a lookup by tag could find the stale one.
    for (int tag : {VxSudTagBackground, VxSudTagHighlights, VxSudTagMarkHighlights, VxSudTagDiagonals,
                    VxSudTagDigits, VxSudTagMarks, VxSudTagConflicts, VxSudTagRings, VxSudTagHintOverlay,
                    VxSudTagCoordinates, VxSudTagCages, VxSudTagChains, VxSudTagOddCells}) {
        removeChildByTag(tag);
    }
    Texture2D* solid = engine::TextureCache::shared().addImage(kSolidImage);
    auto addBatch = [this](Texture2D* texture, size_t capacity, int z, int tag) {
        // Without a texture there is no batch and the layer is simply absent.
        if (!texture) return;
        if (auto b = SpriteBatch::createWithTexture(texture, std::max<size_t>(capacity, 1))) addChild(b.get(), z, tag);
    };
    addBatch(solid, cells, -10, VxSudTagBackground);
    addBatch(solid, cells, -9, VxSudTagHighlights);
    addBatch(solid, cells * n, -8, VxSudTagMarkHighlights);
    addBatch(dotTexture_.get(), cells, -7, VxSudTagDiagonals);
    addBatch(cageAtlas_.texture(), cells, -6, VxSudTagCages);
    // Odd and even cells' drawings over the highlights (so a highlighted or hint-shaded
    // cell still shows which it is), chain links below the digits.
    for (auto [z, tag] : {std::pair{-9, int(VxSudTagOddCells)}, {-5, int(VxSudTagChains)}}) {
        // The odd-cell node shares level -9 with the highlights, so being added after them is what
        // is relied on to put it over them.
        if (auto node = engine::DrawNode::create()) addChild(node.get(), z, tag);
    }
    addBatch(valueAtlas_.texture(), cells, 3, VxSudTagDigits);
    addBatch(markAtlas_.texture(), cells * n, 5, VxSudTagMarks);
    addBatch(conflictTexture_.get(), cells, 6, VxSudTagConflicts);
    // This switches the whole layer, while each ring has its own visibility from the board's
    // conflicts. A ring shows only when both are on.
    if (engine::Node* conflicts = layerNode(VxSudTagConflicts)) conflicts->setVisible(showConflicts_);
    for (auto [z, tag] : {std::pair{4, int(VxSudTagRings)}, {8, int(VxSudTagHintOverlay)}, {9, int(VxSudTagCoordinates)}}) {
        auto node = engine::Node::create();
        node->setVisible(false);
        addChild(node.get(), z, tag);
    }
}

void VxSudGuiBoard::buildCells() {
    const VxSudModelBoard* board = sudBoard();
    const int32_t cells = board->getCellsCount();
    const float cs = float(getCellSize());
    const size_t n = size_t(valuesPerCell_);
    // Filling with null drops the references to sprites of an earlier build and gives every cell a
    // slot, even one for which no sprite gets made.
    cellNodes_.assign(size_t(cells), nullptr);
    cellHighlights_.assign(size_t(cells), nullptr);
    markSprites_.assign(size_t(cells) * n, nullptr);
    markHighlights_.assign(size_t(cells) * n, nullptr);
    conflictSprites_.assign(size_t(cells), nullptr);

    SpriteBatch* background = batch(VxSudTagBackground);
    // gridRectangles_ holds four corners per grid, going round, so i and i + 2 are opposite
    // corners. Taking the minimum and the absolute difference makes the result independent of
    // which corner comes first. Each grid gets one background sprite.
    for (size_t i = 0; i + 3 < gridRectangles_.size(); i += 4) {
        const Vec2 a = gridRectangles_[i], c = gridRectangles_[i + 2];
        const Vec2 lowerLeft(std::min(a.x, c.x), std::min(a.y, c.y));
        auto s = solidSprite(lowerLeft, Size(std::fabs(c.x - a.x), std::fabs(c.y - a.y)), palette().boardBackground);
        if (s && background) background->addChild(s.get());
    }
    // Even cells are shaded squares, odd cells shaded discs, as printed odd-even puzzles
    // draw them; both leave a rim of the cell free, where a highlight or a hint's shade
    // shows around them.
    if (auto* special = dynamic_cast<engine::DrawNode*>(layerNode(VxSudTagOddCells))) {
        special->clear();
        const auto cells = board->getSpecialCells();
        for (int32_t cell : *cells) {
            if (board->isSpecialOddCell(cell)) {
                special->drawDot(getCellCenterByIndex(cell), kOddDiscRadius * cs, Color4F::from(palette().oddCell, 1));
            } else {
                const Vec2 a = getCellAnchorByIndex(cell);
                special->drawRect(a + Vec2(kEvenSquareInset, kEvenSquareInset) * cs,
                                  a + Vec2(1 - kEvenSquareInset, 1 - kEvenSquareInset) * cs,
                                  Color4F::from(palette().specialCell, 1));
            }
        }
    }

    SpriteBatch* highlights = batch(VxSudTagHighlights);
    SpriteBatch* markHighlightLayer = batch(VxSudTagMarkHighlights);
    SpriteBatch* digits = batch(VxSudTagDigits);
    SpriteBatch* marks = batch(VxSudTagMarks);
    SpriteBatch* conflicts = batch(VxSudTagConflicts);
    for (int32_t cell = 0; cell < cells; ++cell) {
        const Vec2 anchor = getCellAnchorByIndex(cell);
        auto highlight = solidSprite(anchor, Size(cs, cs), palette().boardBackground);
        // A cell without a highlight sprite is skipped whole, and its entries in the arrays stay
        // null.
        if (!highlight) continue;
        highlight->setVisible(false);
        if (highlights) highlights->addChild(highlight.get());
        cellHighlights_[cell] = highlight;

        // The cell node shows nothing itself; its digit is its child.
        auto node = VxGenGuiUtils::spriteWithTexture(valueAtlas_.texture(), Rect());
        node->setAnchorPoint({0, 0});
        node->setPosition(anchor);
        if (digits) digits->addChild(node.get());
        cellNodes_[cell] = node;

        for (int32_t d = 1; d <= valuesPerCell_; ++d) {
            // Marks lie in one flat array, digits within cells: with nine digits, digit 4 of cell
            // 2 is at 2 * 9 + 3 = 21. buildMarksWithScale reverses this, so both must change
            // together.
            const size_t k = size_t(cell) * n + size_t(d - 1);
            const Vec2 slot = markSlotOrigin(cell, d);
            const float shrink = markSlotScale(cell);
            auto mh = solidSprite(slot, Size(markWidth_ * shrink, markHeight_ * shrink), palette().highlight);
            mh->setVisible(false);
            if (markHighlightLayer) markHighlightLayer->addChild(mh.get());
            markHighlights_[k] = mh;
            auto mark = VxGenGuiUtils::spriteWithTexture(markAtlas_.texture(), markAtlas_.rect(d));
            mark->setAnchorPoint({0, -0.05f});
            // The mark's texture box is larger than its slot: in a cell of 60 with three columns
            // the box is 22 wide at scale 1 and the slot 18. Starting 1.5 further left lets it
            // overhang on both sides instead of only to the right.
            mark->setPosition(slot + Vec2(-0.025f * cs, -0.025f * cs) * shrink);
            mark->setScale(shrink);
            mark->setColor(palette().mark);
            mark->setVisible(false);
            if (marks) marks->addChild(mark.get());
            markSprites_[k] = mark;
        }

        auto ring = VxGenGuiUtils::spriteWithTexture(conflictTexture_.get(), Rect(0, 0, cs, cs));
        ring->setAnchorPoint({0, 0});
        ring->setPosition(anchor);
        ring->setColor(palette().error);
        ring->setVisible(board->hasConflictsForCell(cell));
        if (conflicts) conflicts->addChild(ring.get());
        conflictSprites_[cell] = ring;
    }
}

// The mark grid spans 0.05 to 0.95 of a plain cell. In a caged cell it shrinks inside the
// cage's dotted line; in a cell carrying a cage total it shrinks further towards the
// lower-right corner, leaving the top-left corner to the total.
VxSudGuiBoard::MarkRegion VxSudGuiBoard::markRegion(int32_t cell) const {
    // The result holds the right and bottom edges of the mark area, relative to the cell's
    // lower-left corner, and the factor by which the slots shrink. An uncaged cell gets factor 1,
    // and the test of cs keeps the division below from meeting zero.
    const float cs = float(getCellSize());
    if (cs <= 0 || !isCaged(cell)) return {0.95f * cs, 0.05f * cs, 1};
    const float right = (1 - kCageClearance) * cs, bottom = kCageClearance * cs;
    float top = (1 - kCageClearance) * cs;
    if (auto it = cageLabelBoxes_.find(cell); it != cageLabelBoxes_.end()) {
        // The label's box is in board coordinates, so the cell's anchor is subtracted to get the
        // height inside the cell.
        top = it->second.minY() - getCellAnchorByIndex(cell).y;
    }
    // The area stays square, so the smaller of width and height decides. In a cell of 100 with a
    // clearance of 0.1, the sides are 80 and the scale is 80 / 90, about 0.89. A total whose lower
    // edge is at 64 leaves a height of 54 and a scale of 0.6. The clamp keeps the scale from
    // reaching zero or turning negative.
    const float side = std::min(right - kCageClearance * cs, top - bottom);
    return {right, bottom, std::clamp(side / (0.9f * cs), 0.1f, 1.0f)};
}

float VxSudGuiBoard::markSlotScale(int32_t cell) const { return markRegion(cell).scale; }

Vec2 VxSudGuiBoard::markSlotOrigin(int32_t cell, int32_t digit) const {
    const float cs = float(getCellSize());
    const int32_t k = digit - 1;
    const float x = float(k % markColumns_) * markWidth_;
    const int32_t row = k / markColumns_;
    // Rows count from the top while y grows upwards, hence the subtraction from cs. The middle
    // term is zero when slots are square. In a cell of 100 with nine digits, digit 5 has row 1 and
    // column 1, so x is 30, y is 40 and the slot's corner is (35, 35).
    const float y = cs - (markHeight_ - markWidth_) / 2 - float(row + 1) * markHeight_;
    const Vec2 slot(0.05f * cs + x, y - 0.05f * cs);
    const MarkRegion region = markRegion(cell);
    // The distances to the plain area's right and bottom edges are scaled and measured from the
    // region's own edges, so the marks shrink towards the lower-right corner. Slot (35, 35) in a
    // cell of 100 stays put at scale 1; with right 90, bottom 10 and scale 0.6 it moves to (54,
    // 28).
    return getCellAnchorByIndex(cell) +
           Vec2(region.right - (0.95f * cs - slot.x) * region.scale, region.bottom + (slot.y - 0.05f * cs) * region.scale);
}

void VxSudGuiBoard::buildDiagonals() {
    SpriteBatch* dots = batch(VxSudTagDiagonals);
    if (!dots) return;
    const int n = sudBoard()->getValuesCount() < 9 ? 6 : 5;
    // The segments come in pairs of end points, one pair for each cell a diagonal crosses, so the
    // dots repeat in the same pattern from cell to cell.
    for (size_t i = 0; i + 1 < diagonalSegments_.size(); i += 2) {
        for (Vec2 p : VxGenGuiUtils::getDottedLinePoints(diagonalSegments_[i], diagonalSegments_[i + 1], n)) {
            auto dot = VxGenGuiUtils::spriteWithTexture(dotTexture_.get());
            dot->setPosition(p);
            dot->setColor(palette().diagonalDots);
            dots->addChild(dot.get());
        }
    }
    dots->setVisible(!diagonalSegments_.empty());
}

// ---- Textures.

void VxSudGuiBoard::createConflictTexture() {
    const int32_t cs = getCellSize();
    const float radius = 0.85f * float(cs) / 2;
    // The ring is white with a clear middle so that the sprite's colour can tint it. The division
    // by 22 is an integer one: a cell of 60 gives a line of 2, not 2.7.
    conflictTexture_ = VxGenGuiUtils::textureCircleInRect(float(cs), float(cs), radius, kClear4F, kWhite4F,
                                                          float(cs / 22));
}

RefPtr<Texture2D> VxSudGuiBoard::textureForValue(unsigned value, Size box, const std::string& font, float fontSize,
                                                 bool combined) {
    // One-digit values, and any value when combined is off, are drawn as a single text.
    if (value <= 9 || !combined) {
        return VxGenGuiUtils::textureTextCenteredInRect(std::to_string(value), font, box.width, box.height,
                                                        kWhite4F, kClear4F, fontSize);
    }
    // Only the last two digits are kept, so tens and units are one character each: 16 gives 1 and
    // 6.
    value %= 100;
    RefPtr<Texture2D> tens = VxGenGuiUtils::textureTextCenteredInRect(std::to_string(value / 10), font, box.width,
                                                                      box.height, kWhite4F, kClear4F, fontSize);
    RefPtr<Texture2D> units = VxGenGuiUtils::textureTextCenteredInRect(std::to_string(value % 10), font, box.width,
                                                                       box.height, kWhite4F, kClear4F, fontSize);
    if (!tens || !units) return nullptr;
    const Size size = units->contentSize();
    auto target = engine::RenderTarget::create(int(size.width), int(size.height));
    if (!target) return nullptr;
    auto left = VxGenGuiUtils::spriteWithTexture(tens.get());
    auto right = VxGenGuiUtils::spriteWithTexture(units.get());
    // Two condensed digits side by side, apart enough that neither touches the other.
    for (auto [sprite, centre] : {std::pair{left.get(), 0.3f}, {right.get(), 0.7f}}) {
        // Each digit is narrowed to 72 percent about its own centre. In a box of 100 the centres
        // lie at 30 and 70 and the narrowed boxes are 72 wide; they overlap in the middle, but
        // only with their clear edges.
        sprite->setAnchorPoint({0.5f, 0});
        sprite->setScaleX(0.72f);
        sprite->setPosition({size.width * centre, 0});
    }
    // The sprites are visited by hand because they belong to no scene, and this must happen
    // between begin and end to land in the target's texture.
    target->beginWithClear(kClear4F);
    left->visit();
    right->visit();
    target->end();
    return RefPtr<Texture2D>(target->texture());
}

void VxSudGuiBoard::prepareValueAtlas(float s) {
    const float cs = float(getCellSize());
    const float c = Director::shared().contentScaleFactor();
    // Textures are kept per scale, so returning to an earlier scale draws no digit again and only
    // the atlas is rebuilt.
    DigitTextures& textures = textureCache_[valueCacheKey(s)];
    const Size box(c * cs * s, c * cs * s * 1.1f);
    // A cell of 52 at scale 1 gives a font size of 48, or 38.4 on a tablet.
    const float fontSize = (cs - 2) * s * 0.96f * (isTablet() ? 0.8f : 1.0f);
    for (int32_t v = 1; v <= valuesPerCell_; ++v) {
        if (textures.find(v) != textures.end()) continue;
        // A digit whose texture fails is not stored, so the next call for this scale tries it
        // again.
        if (auto t = textureForValue(unsigned(v), box, "Arial", fontSize, true)) textures[v] = t;
    }
    valueAtlas_.build(textures);
}

void VxSudGuiBoard::prepareMarkAtlas(float s) {
    const float cs = float(getCellSize());
    const float c = Director::shared().contentScaleFactor();
    DigitTextures& textures = textureCache_[markCacheKey(s)];
    // The box is a tenth larger than the cell's share for one mark: a cell of 60 with three rows
    // and columns gives 22 by 22 when both scales are 1. The font size follows the columns alone.
    const Size box(c * cs * s / float(markColumns_) * 1.1f, c * cs * s / float(markRows_) * 1.1f);
    const float fontSize = (cs - 2) * s / float(markColumns_) * 0.9f;
    for (int32_t v = 1; v <= valuesPerCell_; ++v) {
        if (textures.find(v) != textures.end()) continue;
        if (auto t = textureForValue(unsigned(v), box, "Arial Narrow", fontSize, true)) textures[v] = t;
    }
    markAtlas_.build(textures);
}

void VxSudGuiBoard::buildCellsWithScale(float s) {
    // Nothing is done before buildCells has filled the array or when the scale is already in use,
    // so repeated calls with one scale cost little.
    if (cellNodes_.empty() || s == valueTextureScale_) return;
    prepareValueAtlas(s);
    valueTextureScale_ = s;
    if (SpriteBatch* digits = batch(VxSudTagDigits); digits && digits->texture() != valueAtlas_.texture()) {
        // The atlas of another scale is another texture: the layer moves to a new batch.
        removeChild(digits);
        auto fresh = SpriteBatch::createWithTexture(valueAtlas_.texture(), cellNodes_.size());
        if (fresh) {
            addChild(fresh.get(), 3, VxSudTagDigits);
            for (auto& node : cellNodes_) {
                // The nodes survive the removal of the old batch because cellNodes_ holds
                // references to them. Each leaves its old parent and takes the new texture before
                // joining the new batch, since a batch draws all its sprites from one texture.
                node->removeFromParent(false);
                node->setTexture(valueAtlas_.texture());
                node->setTextureRect(Rect());
                fresh->addChild(node.get());
            }
        }
    }
    // The digits are refreshed even when the batch was kept, because the atlas has been built anew
    // either way.
    for (int32_t cell = 0; cell < int32_t(cellNodes_.size()); ++cell) updateCell(cell);
    rebuildCoordinateLabels(s);
}

void VxSudGuiBoard::buildMarksWithScale(float s) {
    if (markSprites_.empty() || s == markTextureScale_) return;
    prepareMarkAtlas(s);
    SpriteBatch* marks = batch(VxSudTagMarks);
    RefPtr<SpriteBatch> fresh;
    if (marks && marks->texture() != markAtlas_.texture()) {
        removeChild(marks);
        // fresh stays null when the atlas still uses the batch's texture; the loop below then
        // leaves the sprites where they are and updates only their rectangles, scale and colour.
        fresh = SpriteBatch::createWithTexture(markAtlas_.texture(), markSprites_.size());
        if (fresh) addChild(fresh.get(), 5, VxSudTagMarks);
    }
    const float c = Director::shared().contentScaleFactor();
    for (size_t k = 0; k < markSprites_.size(); ++k) {
        Sprite* mark = markSprites_[k].get();
        if (!mark) continue;
        // The inverse of the index used in buildCells: with nine digits, 21 is digit 21 % 9 + 1 =
        // 4 of cell 21 / 9 = 2.
        const int32_t digit = int32_t(k % size_t(valuesPerCell_)) + 1;
        if (fresh) {
            mark->removeFromParent(false);
            mark->setTexture(markAtlas_.texture());
            fresh->addChild(mark);
        }
        mark->setTextureRect(markAtlas_.rect(digit));
        mark->setAnchorPoint({0, -0.05f});
        // Textures made for scale s grow with s, so dividing by s keeps a mark's size on the board
        // the same while its image gets finer.
        mark->setScale(markSlotScale(int32_t(k / size_t(valuesPerCell_))) * c / s);
        mark->setColor(palette().mark);
    }
    markTextureScale_ = s;
    for (int32_t cell = 0; cell < int32_t(cellNodes_.size()); ++cell) updatePencilMarksForCell(cell);
}

void VxSudGuiBoard::rebuildCoordinateLabels(float s) {
    engine::Node* labels = layerNode(VxSudTagCoordinates);
    const VxSudModelBoard* board = sudBoard();
    if (!labels || !board) return;
    // The labels are made again for each scale, so the old ones have to go first.
    labels->removeAllChildren();
    const float cs = float(getCellSize());
    // The labels sit in the margin outside the board's outer line, as large as the margin
    // lets them be, so they never lie on the line or in the cells.
    const float room = std::max(4.0f, (getMinimumMargin() - boardLineWidth_ / 2 - 1) * s);
    // Rounds down to an even whole number, but never below 4: 15.7 gives 14 and 3 gives 4.
    auto even = [](float v) {
        int n = std::max(4, int(v));
        return n - n % 2;
    };
    // A glyph fills less than its box: the box may reach a little past the room.
    const int w = even(std::min(std::ceil(cs * s * (isTablet() ? 0.21f : 0.2f)), room + 2));
    const int h = even(std::ceil(cs * s * (isTablet() ? 0.31f : 0.3f)));
    // Column letters stand above the board, where the margin limits their height; row numbers
    // stand to its left, where it limits their width. That is why the limit applies to w and to
    // letterHeight but not to h.
    const int letterHeight = even(std::min(float(h), room + 2));
    const Color4F text = Color4F::from(palette().grid, 1);
    // The captions are drawn at their zoomed size, so the sprite is shrunk by the board's own
    // scale to keep the zoom from enlarging them twice. A scale of zero falls back to 1.
    const float inverse = scale() > 0 ? 1 / scale() : 1;
    const float outside = boardLineWidth_ / 2 + 1;
    auto add = [&](const std::string& caption, int width, int height, Vec2 position) {
        const float fontSize = std::min(float(height), 1.4f * float(width));
        auto texture = VxGenGuiUtils::textureTextCenteredInRect(caption, "fonts/Arial Narrow Bold.ttf", float(width),
                                                                float(height), text, kWhite4F, std::max(3.0f, fontSize));
        if (!texture) return;
        auto label = VxGenGuiUtils::spriteWithTexture(texture.get());
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(position);
        label->setScale(inverse);
        labels->addChild(label.get());
    };
    const int32_t rows = board->getRowsCount(), cols = board->getColsCount();
    // Labels are placed by their centres, and dividing by s turns the texture's width into board
    // units. With a line width of 4, w of 10 and s of 1, the centre lies at -(3 + 5) = -8.
    const float rowX = -(outside + float(w) / s / 2);
    for (int32_t i = 1; i <= rows; ++i) {
        // Position i counts from the bottom because y grows upwards, while the numbers run from
        // the top: on nine rows the lowest one, i = 1, is labelled 9.
        add(std::to_string(rows - i + 1), w, h, Vec2(rowX, float(i - 1) * cs + cs / 2));
    }
    const float columnY = float(rows) * cs + outside + float(letterHeight) / s / 2;
    for (int32_t i = 1; i <= cols; ++i) {
        // 64 + i is the character code, so 1 gives A and 26 gives Z.
        add(std::string(1, char(64 + i)), h, letterHeight, Vec2(float(i - 1) * cs + cs / 2, columnY));
    }
}

// ---- Grid geometry.

void VxSudGuiBoard::updateCellsVertices() {
    const VxSudModelBoard* board = sudBoard();
    rowColumnLines_.clear();
    diagonalSegments_.clear();
    if (!board) return;
    const float cs = float(getCellSize());
    for (const auto& [id, block] : board->allBlocksByUniqueId()) {
        const std::vector<int32_t> cells = block->asArray();
        if (cells.empty()) continue;
        const Vec2 first = getCellAnchorByIndex(cells.front());
        const Vec2 last = getCellAnchorByIndex(cells.back());
        switch (block->getType()) {
        case SudBlockTypeRow:
            // A row contributes its lower edge and a column its left edge. The outer top and right
            // sides are left to the thick outlines.
            rowColumnLines_.push_back({first.x, first.y});
            rowColumnLines_.push_back({last.x + cs, last.y});
            break;
        case SudBlockTypeColumn:
            rowColumnLines_.push_back({first.x, first.y + cs});
            rowColumnLines_.push_back({last.x, last.y});
            break;
        case SudBlockTypeDiagonal: {
            // Anchors grow to the right in x and upwards in y, rows downwards.
            const bool sameWay = (last.x - first.x) * (first.y - last.y) > 0;
            for (int32_t cell : cells) {
                const Vec2 a = getCellAnchorByIndex(cell);
                // With first at (0, 400) and last at (400, 0) the product is positive and the
                // diagonal falls to the right, so each cell is crossed from its lower-right to its
                // upper-left corner. Otherwise it is crossed from lower left to upper right.
                if (sameWay) {
                    diagonalSegments_.push_back(a + Vec2(cs, 0));
                    diagonalSegments_.push_back(a + Vec2(0, cs));
                } else {
                    diagonalSegments_.push_back(a);
                    diagonalSegments_.push_back(a + Vec2(cs, cs));
                }
            }
            break;
        }
        default:
            break;
        }
    }
}

void VxSudGuiBoard::updateBordersVertices() {
    const VxSudModelBoard* board = sudBoard();
    gridRectangles_.clear();
    if (!board) return;
    const float cs = float(getCellSize());
    // Blocks are looked up by their first cell, so a cell found in both maps begins a row and a
    // column and may be a grid's top-left corner. When two blocks of a kind share a first cell,
    // emplace keeps the earlier one.
    std::map<int32_t, const VxSudBlockCellsSet*> rowByFirst, columnByFirst;
    for (const auto& [id, block] : board->allBlocksByUniqueId()) {
        if (block->empty()) continue;
        if (block->getType() == SudBlockTypeRow) rowByFirst.emplace(*block->begin(), block.get());
        if (block->getType() == SudBlockTypeColumn) columnByFirst.emplace(*block->begin(), block.get());
    }
    for (const auto& [first, left] : columnByFirst) {
        auto top = rowByFirst.find(first);
        if (top == rowByFirst.end()) continue;
        const std::vector<int32_t> topRow = top->second->asArray();
        const std::vector<int32_t> leftColumn = left->asArray();
        // The top row's last cell must begin a column and the left column's last cell must begin a
        // row. On a plain 9 by 9 board numbered row by row from 0, cell 0 is the corner, 8 begins
        // the last column, and 72 begins the bottom row, whose last cell 80 gives the opposite
        // corner.
        if (columnByFirst.find(topRow.back()) == columnByFirst.end()) continue;
        auto bottom = rowByFirst.find(leftColumn.back());
        if (bottom == rowByFirst.end()) continue;
        // Each cell of the left column must begin a row; otherwise the column and the row merely
        // meet in a cell and do not frame a grid.
        if (!std::all_of(leftColumn.begin(), leftColumn.end(), [&](int32_t c) { return rowByFirst.count(c) > 0; })) {
            continue;
        }
        const Vec2 topLeft = getCellAnchorByIndex(first) + Vec2(0, cs);
        const Vec2 bottomRight = getCellAnchorByIndex(bottom->second->asArray().back()) + Vec2(cs, 0);
        // The corners go round from top left through top right and bottom right to bottom left.
        // buildCells relies on opposite corners being two apart, and addClosed on neighbours being
        // adjacent.
        gridRectangles_.push_back(topLeft);
        gridRectangles_.push_back({bottomRight.x, topLeft.y});
        gridRectangles_.push_back(bottomRight);
        gridRectangles_.push_back({topLeft.x, bottomRight.y});
    }
}

void VxSudGuiBoard::updateBoxesVertices() {
    const VxSudModelBoard* board = sudBoard();
    boxOutlines_.clear();
    thickStrip_.clear();
    if (!board) return;
    const float cs = float(getCellSize());
    for (const auto& [id, block] : board->allBlocksByUniqueId()) {
        if (block->getType() != SudBlockTypeBox) continue;
        std::vector<Vec2> anchors;
        for (int32_t cell : *block) anchors.push_back(getCellAnchorByIndex(cell));
        std::vector<Vec2> outline = VxGenGuiUtils::getPolygonOutlineFromBlock(anchors, cs);
        if (!outline.empty()) boxOutlines_.push_back(std::move(outline));
    }
    // Every thick line of the grid joins one triangle strip, and every corner one set of
    // joint octagons: two draw calls whatever the variant.
    joints_.clear();
    const float w = boardLineWidth_;
    // The path is taken by value because it is extended here, which leaves the stored outlines in
    // boxOutlines_ unchanged.
    auto addClosed = [&](std::vector<Vec2> path) {
        if (path.empty()) return;
        // The corners are copied before the path is closed, so the first one does not get two
        // octagons.
        joints_.insert(joints_.end(), path.begin(), path.end());
        // Repeating the first point makes the strip include the side from the last corner back to
        // the first.
        path.push_back(path.front());
        appendStrip(thickStrip_, VxGenGuiUtils::getPolygonStripFromPath(path, w));
    };
    for (const auto& outline : boxOutlines_) addClosed(outline);
    for (size_t i = 0; i + 3 < gridRectangles_.size(); i += 4) {
        addClosed({gridRectangles_.begin() + long(i), gridRectangles_.begin() + long(i) + 4});
    }
}

// Draws from point lists prepared beforehand, so a change of blocks or cell size shows only after
// the update methods have run again.
void VxSudGuiBoard::draw() {
    VxGenGuiBoard::draw();
    const Color4F grid = Color4F::from(palette().grid, 1);
    engine::draw::setLineWidth(1);
    drawLines(rowColumnLines_.data(), rowColumnLines_.size(), grid);
    drawStripPoly(thickStrip_.data(), thickStrip_.size(), grid);
    // The octagons have the width and colour of the thick lines and cover the joints where two
    // sides meet at a corner. The cage dots follow last, so they lie over the grid lines.
    drawOctoPoints(joints_.data(), joints_.size(), boardLineWidth_, grid);
    drawOctoPoints(cageDots_.data(), cageDots_.size(), cageDotSize_, Color4F::from(palette().cage, 1));
}
