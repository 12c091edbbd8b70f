/*
 * Turns a set of cells into closed bands and draws them over the layer's own content. Building and
 * drawing are separate: buildOutline stores all strips in one point array with a count for each,
 * and draw only replays them. A new group, width or board scale therefore shows only after another
 * build, whereas colour and translucency are read at every draw.
 */
#include "sudoku/gui/VxSudGroupNode.h"

#include "engine/render/Renderer.h"
#include "generic/app/VxGenPuzzle.h"
#include "generic/gui/VxGenGuiBoard.h"
#include "generic/gui/VxGenGuiPrimitives.h"
#include "generic/gui/VxGenGuiUtils.h"
#include "sudoku/VxSudConstants.h"

namespace {

constexpr float kTranslucentAlpha = 0.6f;

}  // namespace

engine::RefPtr<VxSudGroupNode> VxSudGroupNode::create() { return engine::createNode<VxSudGroupNode>(); }

bool VxSudGroupNode::init() {
    if (!ColorLayer::init()) return false;
    VxGenPuzzle* puzzle = VxGenPuzzle::mainPuzzle();
    // Just a default for the irregular variant; setGroup replaces it.
    translucent_ = puzzle && puzzle->getVariant() == SUD_VARIANT_IRREGULAR;
    width_ = 3;
    return true;
}

void VxSudGroupNode::setGroup(VxGenModelIntSet* group, bool translucent) {
    group_ = group;
    translucent_ = translucent;
}

void VxSudGroupNode::clearOutline() {
    stripPoints_.clear();
    stripCounts_.clear();
}

void VxSudGroupNode::buildOutlineWithBoard(VxGenGuiBoard* board) {
    clearOutline();
    if (!group_ || !board) return;
    std::vector<engine::Vec2> anchors;
    for (int32_t cell : group_->values()) anchors.push_back(board->getCellAnchorByIndex(cell));
    buildOutline(anchors, static_cast<float>(board->getCellSize()), board->scale());
}

void VxSudGroupNode::buildOutline(const std::vector<engine::Vec2>& anchors, float cellSize, float boardScale) {
    clearOutline();
    // Rules out a division by zero. At scale 2 a width of 3 becomes 1.5 board units.
    if (!group_ || width_ <= 0 || boardScale <= 0) return;
    // The node scales with the board: the band keeps its width on screen at this zoom.
    const float width = width_ / boardScale;
    for (std::vector<engine::Vec2> outline : VxGenGuiUtils::getPolygonsOutlineFromGroup(anchors, cellSize)) {
        if (outline.empty()) continue;
        // Repeating the first point closes the band; the loop variable is a copy made for this.
        outline.push_back(outline.front());
        std::vector<engine::Vec2> strip = VxGenGuiUtils::getPolygonStripFromPath(outline, width);
        stripPoints_.insert(stripPoints_.end(), strip.begin(), strip.end());
        stripCounts_.push_back(strip.size());
    }
}

void VxSudGroupNode::draw() {
    ColorLayer::draw();
    if (stripCounts_.empty()) return;
    // The colour isn't premultiplied by its alpha, so it needs this mode. The renderer is shared,
    // hence the switch back at the end.
    engine::Renderer::shared().setBlendFunc(engine::BlendFunc::alpha());
    const engine::Color4F colour = engine::Color4F::from(color_, translucent_ ? kTranslucentAlpha : 1);
    // With counts 10 and 6, the second strip starts at point 10.
    size_t start = 0;
    for (size_t count : stripCounts_) {
        drawStripPoly(stripPoints_.data() + start, count, colour);
        start += count;
    }
    engine::Renderer::shared().setBlendFunc(engine::BlendFunc::premultiplied());
}
