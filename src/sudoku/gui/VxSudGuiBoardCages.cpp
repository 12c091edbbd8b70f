// Cages (sum blocks): a dotted outline inset inside their cells and the cage total in a
// small label in the cage's top-left cell, whose pencil marks make room for it.
#include <algorithm>
#include <cmath>

#include "engine/app/Director.h"
#include "generic/gui/VxGenGuiUtils.h"
#include "sudoku/gui/VxSudGuiBoard.h"
#include "sudoku/model/VxSudModelBoard.h"

using engine::Color4F;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

// Fractions of the cell size.
constexpr float kCageInset = 0.09f;
// This is the gap aimed for; each edge stretches or shrinks it slightly so that a whole number of
// dots fits.
constexpr float kDotSpacing = 0.12f;
constexpr float kCageDotSize = 0.065f;
constexpr float kLabelMargin = 0.04f;
constexpr float kLabelDigitWidth = 0.2f;
constexpr float kLabelDigitHeight = 0.3f;
// Digits of a total overlap so that they read as one number.
constexpr float kLabelAdvance = 0.62f;

// Sizes are rounded up to whole units: a cell size of 36 gives 8 by 11, not 7.2 by 10.8. The
// atlas, the label boxes and the sprites all take their digit size from here, which keeps them in
// step.
Size labelDigitBox(float cs) {
    return {std::ceil(cs * kLabelDigitWidth), std::ceil(cs * kLabelDigitHeight)};
}

// The outline moved inwards by d: the tracer runs clockwise, so the cells lie on the
// right of each edge.
std::vector<Vec2> insetOutline(const std::vector<Vec2>& outline, float d) {
    const size_t n = outline.size();
    std::vector<Vec2> result;
    if (n < 3) return result;
    auto unit = [](Vec2 v) {
        const float len = std::sqrt(v.x * v.x + v.y * v.y);
        // Two equal neighbouring points give a zero vector here instead of a division by zero.
        return len > 0 ? v / len : Vec2();
    };
    for (size_t i = 0; i < n; ++i) {
        const Vec2 in = unit(outline[i] - outline[(i + n - 1) % n]);
        const Vec2 out = unit(outline[(i + 1) % n] - outline[i]);
        // With y pointing up, the right of (x, y) is (y, -x). At a right-angled corner the two
        // normals add up to a shift of d away from both edges: for the clockwise square (0,0),
        // (0,10), (10,10), (10,0) and d = 1, the corner (0,10) moves to (1,9). On a straight run
        // the normals agree and the point would move 2d, so the outline should hold corners only.
        const Vec2 rightIn(in.y, -in.x), rightOut(out.y, -out.x);
        result.push_back(outline[i] + (rightIn + rightOut) * d);
    }
    return result;
}

}  // namespace

// Must run before buildCageLabels, which draws nothing without the atlas texture, and again when
// the cell size changes, since the digits are rendered for one size.
void VxSudGuiBoard::prepareCageAtlas() {
    cageAtlas_.clear();
    const VxSudModelBoard* board = sudBoard();
    if (!board || board->getSumBlockCount() == 0) return;
    const float cs = float(getCellSize());
    // The digits are rendered in device pixels; buildCageLabels scales its sprites by the inverse
    // to get back to layout units.
    const Size box = labelDigitBox(cs) * engine::Director::shared().contentScaleFactor();
    DigitTextures digits;
    for (unsigned d = 0; d <= 9; ++d) {
        if (auto t = textureForValue(d, box, "Arial Bold", box.height * 0.8f, false)) digits[int32_t(d)] = t;
    }
    cageAtlas_.build(digits);
}

// Rebuilds all the cage geometry from the model. Everything is cleared before the early return, so
// a board without cages keeps nothing from the previous one.
void VxSudGuiBoard::updateCagesVertices() {
    cageDots_.clear();
    cageLabels_.clear();
    cageLabelHeight_ = 0;
    cagedCells_.clear();
    cageLabelBoxes_.clear();
    const VxSudModelBoard* board = sudBoard();
    if (!board || board->getSumBlockCount() == 0) return;
    cagedCells_.assign(size_t(board->getCellsCount()), false);
    const float cs = float(getCellSize());
    const Size box = labelDigitBox(cs);
    // The glyphs fill about the upper four fifths of their box.
    cageLabelHeight_ = kLabelMargin * cs + box.height * 0.8f;
    // The dots follow the cell size, so a dense board's cages stay a light dotted line.
    cageDotSize_ = std::max(2.0f, std::min(boardLineWidth_, kCageDotSize * cs));
    for (const auto& [id, block] : board->allBlocksByUniqueId()) {
        if (block->getType() != SudBlockTypeSum || block->empty()) continue;
        // The top-left cell: the highest row, then the leftmost column.
        int32_t labelCell = -1, bestRow = 0, bestCol = 0;
        std::vector<Vec2> anchors;
        for (int32_t cell : *block) {
            // The cell counts as caged even if the row and column lookup below fails and it adds
            // nothing to the outline.
            if (cell >= 0 && size_t(cell) < cagedCells_.size()) cagedCells_[size_t(cell)] = true;
            int32_t row = 0, col = 0;
            if (!board->getCellRowCol(cell, row, col)) continue;
            anchors.push_back(getCellAnchorByIndex(cell));
            if (labelCell < 0 || row < bestRow || (row == bestRow && col < bestCol)) {
                labelCell = cell;
                bestRow = row;
                bestCol = col;
            }
        }
        if (labelCell < 0) continue;
        Rect label;
        // A cage without a positive sum still gets its outline; its label keeps no width, so no
        // dot is dropped for it.
        if (block->getSum() > 0) {
            cageLabels_[labelCell] = block->getSum();
            const Vec2 a = getCellAnchorByIndex(labelCell);
            const float digits = float(std::to_string(block->getSum()).size());
            // The first digit takes a full box and each further one 0.62 of it: a total of 17 with
            // a box 8 wide needs 8 * 1.62 = 12.96.
            const float width = box.width * (1 + (digits - 1) * kLabelAdvance);
            // The box reaches up to the cell's top edge and starts at its left edge, so the
            // margins are covered too.
            label = Rect(a.x, a.y + cs - cageLabelHeight_ - kLabelMargin * cs, width + kLabelMargin * cs,
                         cageLabelHeight_ + kLabelMargin * cs);
            cageLabelBoxes_[labelCell] = label;
        }
        for (const auto& outline : VxGenGuiUtils::getPolygonsOutlineFromGroup(anchors, cs)) {
            const std::vector<Vec2> inner = insetOutline(outline, kCageInset * cs);
            for (size_t i = 0; i < inner.size(); ++i) {
                const Vec2 from = inner[i], to = inner[(i + 1) % inner.size()];
                const Vec2 edge = to - from;
                const float length = std::sqrt(edge.x * edge.x + edge.y * edge.y);
                // One cell's inset edge is 0.82 of the cell size, and 0.82 / 0.12 = 6.83 rounds to
                // 7 dots. The minimum of 1 keeps the division below valid on very short edges.
                const int n = std::max(1, int(std::lround(length / (kDotSpacing * cs))));
                // The end point is left out because the next edge starts with it.
                for (int k = 0; k < n; ++k) {
                    const Vec2 p = from + edge * (float(k) / float(n));
                    // The dots give way to the total.
                    if (label.size.width > 0 && p.x >= label.minX() && p.x <= label.maxX() && p.y >= label.minY() &&
                        p.y <= label.maxY()) {
                        continue;
                    }
                    cageDots_.push_back(p);
                }
            }
        }
    }
}

engine::Rect VxSudGuiBoard::cageLabelBox(int32_t cell) const {
    auto it = cageLabelBoxes_.find(cell);
    return it == cageLabelBoxes_.end() ? Rect() : it->second;
}

void VxSudGuiBoard::buildCageLabels() {
    engine::SpriteBatch* layer = batch(VxSudTagCages);
    if (!layer || !cageAtlas_.texture()) return;
    const float cs = float(getCellSize());
    const Size box = labelDigitBox(cs);
    const float inverse = 1 / engine::Director::shared().contentScaleFactor();
    for (const auto& [cell, total] : cageLabels_) {
        const Vec2 a = getCellAnchorByIndex(cell);
        const std::string text = std::to_string(total);
        for (size_t i = 0; i < text.size(); ++i) {
            // Only totals above zero are stored, so the text has no minus sign and each character
            // maps to 0 to 9.
            const int32_t digit = text[i] - '0';
            auto sprite = VxGenGuiUtils::spriteWithTexture(cageAtlas_.texture(), cageAtlas_.rect(digit));
            if (!sprite) continue;
            sprite->setAnchorPoint({0, 1});
            sprite->setScale(inverse);
            // The anchor is the sprite's top-left corner. At cell size 36 the second digit starts
            // 1.44 + 8 * 0.62 = 6.4 from the left, and each box is raised by a tenth of its
            // height.
            sprite->setPosition(a + Vec2(kLabelMargin * cs + float(i) * box.width * kLabelAdvance,
                                         cs - kLabelMargin * cs + box.height * 0.1f));
            sprite->setColor(palette().cageTotal);
            layer->addChild(sprite.get());
        }
    }
}
