// The legend of an odd-even puzzle: one line of text saying which drawing marks even cells
// and which odd ones, in the free band between the board and the number pad (or above the
// board when that band is too narrow).
#include <algorithm>
#include <cmath>

#include "engine/app/Director.h"
#include "generic/gui/VxGenGuiBoardMenu.h"
#include "generic/gui/VxGenGuiUtils.h"
#include "sudoku/gui/VxInformationPanel.h"
#include "sudoku/gui/VxSudGuiBoard.h"
#include "sudoku/model/VxSudModelBoard.h"

using engine::Rect;
using engine::Size;
using engine::Vec2;

void VxSudGuiBoard::buildLegend() {
    engine::Node* holder = parent();
    if (!holder) return;
    holder->removeChildByTag(VxSudTagLegend);
    const VxSudModelBoard* board = sudBoard();
    if (!board || board->getSpecialCells()->empty()) return;
    const Size window = engine::Director::shared().winSize();
    const float fontSize = std::round(std::clamp(float(getCellSize()) * 0.3f, 12.0f, 28.0f));
    auto texture = VxGenGuiUtils::textureTextInRect(VxInformationPanel::localized("SudOddEvenLegend"), "Helvetica",
                                                    fontSize, engine::TextAlignment::Center,
                                                    std::floor(window.width * 0.9f), 0,
                                                    engine::Color4F::from(palette().grid, 1),
                                                    engine::Color4F{0, 0, 0, 0});
    if (!texture) return;
    auto legend = VxGenGuiUtils::spriteWithTexture(texture.get());
    holder->addChild(legend.get(), 100, VxSudTagLegend);
    placeLegend(window, scale(), position());
}

void VxSudGuiBoard::placeLegend(Size window, float boardScale, Vec2 boardPosition) {
    engine::Node* holder = parent();
    engine::Node* legend = holder ? holder->childByTag(VxSudTagLegend) : nullptr;
    if (!legend) return;
    const Size board = getBoardSize() * boardScale;
    const float height = legend->contentSize().height;
    // The pad's top edge in the window.
    float padTop = 0;
    if (VxGenGuiBoardMenu* pad = getPadMenu()) {
        for (const auto& item : pad->children()) {
            const Rect box = item->boundingBox();
            padTop = std::max(padTop, pad->convertToWorldSpace(Vec2(box.minX(), box.maxY())).y);
        }
    }
    const float below = boardPosition.y, above = window.height - (boardPosition.y + board.height);
    // Centred on the board, but kept inside the window: beside a pad (landscape, tablet) the
    // board sits off-centre and a line as wide as most of the window would run off its edge.
    const float halfWidth = legend->contentSize().width / 2;
    const float centre = boardPosition.x + board.width / 2;
    const float x = halfWidth * 2 >= window.width ? window.width / 2
                                                  : std::clamp(centre, halfWidth, window.width - halfWidth);
    if (padTop < below && below - padTop >= height + 8) {
        legend->setPosition(x, (below + padTop) / 2);
        legend->setVisible(true);
    } else if (above >= height + 8) {
        legend->setPosition(x, boardPosition.y + board.height + above / 2);
        legend->setVisible(true);
    } else {
        legend->setVisible(false);
    }
}
