#pragma once

#include <vector>

#include "engine/math/Geometry.h"
#include "engine/scene/Layer.h"
#include "generic/model/VxGenModelIntSet.h"

class VxGenGuiBoard;

// The outline of one group of cells on the board (the block a hint is about): a band of
// constant on-screen width around the union of the cells, one closed band per outline
// (a group with a hole has two). A child of the board, in board coordinates.
class VxSudGroupNode : public engine::ColorLayer {
public:
    static engine::RefPtr<VxSudGroupNode> create();
    bool init() override;

    // The cells to outline (kept) and whether the band is drawn at opacity 0.6.
    void setGroup(VxGenModelIntSet* group, bool translucent);
    VxGenModelIntSet* getGroup() const { return group_.get(); }
    bool getTranslucent() const { return translucent_; }
    // The band's width in screen points.
    float getWidth() const { return width_; }
    void setWidth(float width) { width_ = width; }

    void clearOutline();
    bool getHasOutline() const { return !stripCounts_.empty(); }
    // Builds the band around the group's cells at the board's current zoom.
    void buildOutlineWithBoard(VxGenGuiBoard* board);
    // The same from the cells' lower-left corners, the cell size and the board's scale.
    void buildOutline(const std::vector<engine::Vec2>& anchors, float cellSize, float boardScale);

    // The built strips, concatenated, and the point count of each.
    const std::vector<engine::Vec2>& getStripPoints() const { return stripPoints_; }
    const std::vector<size_t>& getStripCounts() const { return stripCounts_; }

    void draw() override;

private:
    engine::RefPtr<VxGenModelIntSet> group_;
    bool translucent_ = false;
    float width_ = 3;
    std::vector<engine::Vec2> stripPoints_;
    std::vector<size_t> stripCounts_;
};
