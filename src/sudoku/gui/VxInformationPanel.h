#pragma once

#include <optional>
#include <string>

#include "engine/math/Geometry.h"
#include "engine/menu/Menu.h"
#include "sudoku/gui/VxSudSumCombinationsPanel.h"

// The hint panel: the sliding panel holding a title that names the technique with the
// hint's words under it, an optional formula under its label, and the Cancel button with
// More (before the hint's last level) or Accept, which post the panel's cancel, more and
// accept notifications. It keeps its texts to lay itself out again after a
// rotation or a change of hand.
class VxInformationPanel : public VxSudSumCombinationsPanel {
public:
    // Children found by tag.
    static constexpr int kHintTextTag = 10001;
    static constexpr int kFormulaTag = 10002;
    static constexpr int kCancelButtonTag = 10003;
    static constexpr int kAcceptButtonTag = 10004;
    static constexpr int kMoreButtonTag = 10005;
    static constexpr int kHintWordsTag = 10006;

    static engine::RefPtr<VxInformationPanel> create(engine::Rect rect);
    bool init(engine::Rect rect);

    // Lays the title (the text's first line), the words (its further lines, in the
    // smaller font) and the formula out (board frame in window coordinates, used on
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
    void setMoreNotification(const std::string& name) { moreNotification_ = name; }
    // More instead of Accept on the next layout.
    void setShowsMore(bool more) { showsMore_ = more; }
    bool getShowsMore() const { return showsMore_; }
    // The localisation key of the formula's label ("Chain", "Notation").
    void setFormulaLabelKey(const std::string& key) { formulaLabelKey_ = key; }
    const std::string& getHintText() const { return hintText_; }
    const std::string& getFormulaText() const { return formulaText_; }
    // The formula as the panel drew it last, under its label ("" without a formula).
    const std::string& getFormulaShown() const { return formulaShown_; }
    engine::Menu* getButtonsMenu() const { return buttonsMenu_.get(); }
    void onAcceptClicked();
    void onCancelClicked();
    void onMoreClicked();

private:
    int panelHeight_ = 0;
    engine::RefPtr<engine::Menu> buttonsMenu_;
    std::string acceptNotification_;
    std::string cancelNotification_;
    std::string moreNotification_;
    bool showsMore_ = false;
    std::string formulaLabelKey_ = "SudAssistantChainFormulaLabelText";
    std::string hintText_;
    std::string formulaText_;
    std::string formulaShown_;
};
