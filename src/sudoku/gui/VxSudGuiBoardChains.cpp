// Chain blocks: every link of a chain drawn as a band from one cell's centre to the other's,
// over the cells between, with a bead on every cell of the chain. Each chain gets a tint
// of its own that no chain touching it (a neighbouring cell or a crossing link) shares.
// The layer lies below the digits and marks, so they stay readable on it.
#include <algorithm>
#include <map>
#include <set>

#include "engine/scene/DrawNode.h"
#include "sudoku/gui/VxSudGuiBoard.h"
#include "sudoku/model/VxSudModelBoard.h"

using engine::Color3B;
using engine::Color4F;
using engine::Vec2;

namespace {

// Band width and bead radius, in cell sizes.
constexpr float kLinkWidth = 0.16f;
constexpr float kBeadRadius = 0.13f;
// Distance between the lanes of overlapping links of one row or column.
constexpr float kLaneSpacing = 0.2f;

}  // namespace

void VxSudGuiBoard::updateChainLinks() {
    chainLinks_.clear();
    chainOfCell_.clear();
    const VxSudModelBoard* board = sudBoard();
    if (!board) return;
    // The chain blocks, in the file's order.
    std::vector<const VxSudBlockCellsSet*> chains;
    for (const auto& [id, block] : board->allBlocksByUniqueId()) {
        if (block->getType() != SudBlockTypeChain || block->empty()) continue;
        for (int32_t cell : *block) chainOfCell_[cell] = int32_t(chains.size());
        chains.push_back(block.get());
    }
    if (chains.empty()) return;

    // Chains that touch: a cell of one beside a cell of the other, or a link of one
    // crossing a link of the other.
    std::vector<std::set<int32_t>> touching(chains.size());
    auto touch = [&](int32_t a, int32_t b) {
        if (a == b || a < 0 || b < 0) return;
        touching[size_t(a)].insert(b);
        touching[size_t(b)].insert(a);
    };
    auto chainOf = [&](int32_t cell) {
        auto it = chainOfCell_.find(cell);
        return it == chainOfCell_.end() ? -1 : it->second;
    };
    for (const auto& [cell, chain] : chainOfCell_) {
        int32_t row = 0, col = 0;
        if (!board->getCellRowCol(cell, row, col)) continue;
        for (auto [dr, dc] : {std::pair{0, 1}, {1, 0}}) {
            touch(chain, chainOf(board->getCellIndex(row + dr, col + dc)));
        }
    }
    const VxGenModelBridgesMap* bridges = board->getBridgesMap();
    const int32_t count = bridges ? bridges->getBridgesCount() : 0;
    for (int32_t k = 0; k < count; ++k) {
        const int32_t chain = chainOf(bridges->getBridgeStart(k));
        // The set may be a new empty one: it is held while it is read.
        const auto crossings = bridges->getBridgeCrossings(k);
        for (int32_t other : *crossings) touch(chain, chainOf(bridges->getBridgeStart(other)));
    }

    // Each chain the least used tint that no chain touching it already has, so that
    // tints repeat only when the chains outnumber them, and then far apart.
    const size_t tints = palette().chainTints.size();
    std::vector<int32_t> uses(tints, 0);
    chainTintIndex_.assign(chains.size(), -1);
    for (size_t i = 0; i < chains.size(); ++i) {
        std::set<int32_t> taken;
        for (int32_t other : touching[i]) taken.insert(chainTintIndex_[size_t(other)]);
        int32_t best = -1;
        for (int32_t t = 0; t < int32_t(tints); ++t) {
            if (taken.count(t)) continue;
            if (best < 0 || uses[size_t(t)] < uses[size_t(best)]) best = t;
        }
        if (best < 0) best = int32_t(i % tints);  // every tint touches: share one
        chainTintIndex_[i] = best;
        ++uses[size_t(best)];
    }

    // Links of one row or column that overlap run side by side in lanes of their own.
    struct Span {
        bool horizontal;
        int32_t line, from, to;
    };
    std::vector<Span> spans;
    for (int32_t k = 0; k < count; ++k) {
        const int32_t a = bridges->getBridgeStart(k), b = bridges->getBridgeEnd(k);
        const int32_t chain = chainOf(a);
        if (chain < 0 || chain != chainOf(b)) continue;
        int32_t ra = 0, ca = 0, rb = 0, cb = 0;
        Span span{false, -1, 0, 0};
        if (board->getCellRowCol(a, ra, ca) && board->getCellRowCol(b, rb, cb) && (ra == rb || ca == cb)) {
            span = ra == rb ? Span{true, ra, std::min(ca, cb), std::max(ca, cb)}
                            : Span{false, ca, std::min(ra, rb), std::max(ra, rb)};
        }
        std::set<int32_t> lanes;
        for (size_t i = 0; i < spans.size(); ++i) {
            const Span& o = spans[i];
            if (span.line >= 0 && o.line == span.line && o.horizontal == span.horizontal &&
                std::max(o.from, span.from) < std::min(o.to, span.to)) {
                lanes.insert(chainLinks_[i].lane);
            }
        }
        int32_t lane = 0;
        while (lanes.count(lane)) ++lane;
        spans.push_back(span);
        chainLinks_.push_back({a, b, chain, chainTint(chain), lane});
    }
}

std::pair<Vec2, Vec2> VxSudGuiBoard::chainLinkEnds(const ChainLink& link) const {
    const Vec2 from = getCellCenterByIndex(link.from), to = getCellCenterByIndex(link.to);
    if (link.lane == 0) return {from, to};
    // Lanes 1, 2, 3... alternate on either side of the centre line.
    const Vec2 d = to - from;
    const float length = d.length();
    if (length <= 0) return {from, to};
    const float side = (link.lane % 2 ? 1.0f : -1.0f) * float((link.lane + 1) / 2) * kLaneSpacing * float(getCellSize());
    const Vec2 normal = Vec2(-d.y, d.x) * (side / length);
    return {from + normal, to + normal};
}

Color3B VxSudGuiBoard::chainTint(int32_t chain) const {
    if (chain < 0 || size_t(chain) >= chainTintIndex_.size()) return palette().chainTints[0];
    return palette().chainTints[size_t(chainTintIndex_[size_t(chain)])];
}

int32_t VxSudGuiBoard::chainOfCell(int32_t cell) const {
    auto it = chainOfCell_.find(cell);
    return it == chainOfCell_.end() ? -1 : it->second;
}

void VxSudGuiBoard::buildChainLinks() {
    auto* layer = dynamic_cast<engine::DrawNode*>(layerNode(VxSudTagChains));
    if (!layer) return;
    layer->clear();
    const float cs = float(getCellSize());
    for (const ChainLink& link : chainLinks_) {
        const Color4F colour = Color4F::from(link.colour, 1);
        const auto [from, to] = chainLinkEnds(link);
        layer->drawSegment(from, to, kLinkWidth * cs, colour);
        if (link.lane == 0) continue;
        // A link moved into a side lane joins its cells' beads at both ends.
        for (auto [end, cell] : {std::pair{from, link.from}, {to, link.to}}) {
            layer->drawSegment(getCellCenterByIndex(cell), end, kLinkWidth * cs, colour);
            layer->drawDot(end, kLinkWidth * cs / 2, colour);
        }
    }
    for (const auto& [cell, chain] : chainOfCell_) {
        layer->drawDot(getCellCenterByIndex(cell), kBeadRadius * cs, Color4F::from(chainTint(chain), 1));
    }
    layer->setVisible(!chainOfCell_.empty());
}
