#pragma once

#include <optional>
#include <string>

#include "engine/math/Geometry.h"
#include "engine/menu/Menu.h"
#include "sudoku/gui/VxSudSumCombinationsPanel.h"

// The hint panel: the sliding panel holding a title that names the technique, an
// optional chain formula, and the Cancel and Accept buttons, which post the panel's
// cancel and accept notifications. It keeps its texts to lay itself out again after a
// rotation or a change of hand.
class VxInformationPanel : public VxSudSumCombinationsPanel {
public:
    // Children found by tag.
    static constexpr int kHintTextTag = 10001;
    static constexpr int kFormulaTag = 10002;
    static constexpr int kCancelButtonTag = 10003;
    static constexpr int kAcceptButtonTag = 10004;

    static engine::RefPtr<VxInformationPanel> create(engine::Rect rect);
    bool init(engine::Rect rect);

    // Lays the title and the formula out (board frame in window coordinates, used on
    // tablets) and slides the panel in when animated. An empty title hides the panel.
    // True when a formula was laid out.
    bool showHint(const std::string& text, const std::string& formula, bool animated,
                  std::optional<engine::Rect> boardFrame);
    // Lays the kept texts out again without animation.
    bool showHintAgain(std::optional<engine::Rect> boardFrame);
    // Replaces the Cancel and Accept buttons.
    void addButtons(std::optional<engine::Rect> boardFrame, float sx, float sy);
    // A chain formula reflowed for the panel: wrap points after each candidate on a
    // bottom panel, short lines on a side panel.
    static std::string reshapeFormula(const std::string& formula, bool vertical);
    // The host's text for a localisation key, or the key when it has none.
    static std::string localized(const std::string& key);

    void repositionPanel() override;
    engine::Color4B drawBackgroundColor() override;
    // Also false on the buttons, so that they get the touch.
    bool isPanelTouched(engine::Touch* touch) override;

    int getPanelHeight() const { return panelHeight_; }
    void setPanelHeight(int height) { panelHeight_ = height; }
    void setAcceptNotification(const std::string& name) { acceptNotification_ = name; }
    void setCancelNotification(const std::string& name) { cancelNotification_ = name; }
    const std::string& getHintText() const { return hintText_; }
    const std::string& getFormulaText() const { return formulaText_; }
    engine::Menu* getButtonsMenu() const { return buttonsMenu_.get(); }
    void onAcceptClicked();
    void onCancelClicked();

private:
    int panelHeight_ = 0;
    engine::RefPtr<engine::Menu> buttonsMenu_;
    std::string acceptNotification_;
    std::string cancelNotification_;
    std::string hintText_;
    std::string formulaText_;
};
