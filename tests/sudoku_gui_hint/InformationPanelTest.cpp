// The hint panel: the title and formula laid out above the buttons, the buttons' size and
// place (narrow panels too), their notifications, touches on them left to them, the
// formula reflowed for bottom and side panels, and the slide in.
#include <gtest/gtest.h>

#include "GuiHintTestSupport.h"
#include "engine/menu/MenuItem.h"
#include "generic/gui/VxGenGuiUtils.h"
#include "sudoku/gui/VxInformationPanel.h"

namespace {

using enginetest::near;
using enginetest::pixel;

// Checks the hint panel on its own, without a board: first the pure text function that breaks a
// formula into lines, then a live panel in a 320 x 480 scene. The live tests need start() before
// makePanel(), because the panel is added to the scene that start() creates. The helper also
// installs a fake host whose density sets the buttons' size. Layout is then read from the nodes,
// colours from a drawn frame, and button presses from counted notifications.
TEST(InformationPanelFormula, ReflowedForBottomAndSidePanels) {
    struct Case {
        const char* formula;
        bool vertical;
        const char* expected;
    };
    // For bottom panels a space follows each closing bracket, which gives the text places to wrap.
    // For side panels every signed line starts with a space. In the fourth case +5[A1] stands
    // alone although a line holds two, because the next term is a group and needs its own line. In
    // the fifth the last line is full with two candidates, so a line break follows it, while the
    // half-filled last line of the third case gets none.
    const Case cases[] = {
        {"7[A1][A3][A5]", true, "7[A1] [A3] [A5] "},
        {"+5[A1]-5[C1]", true, "+5[A1] -5[C1] "},
        // Side panels: two single candidates a line; groups on lines of their own.
        {"+5[A1]-5[C1]+3[C1]-3[D4]+1[E5]", false, " +5[A1] -5[C1]\n +3[C1] -3[D4]\n +1[E5]"},
        {"+5[A1]-5[B2,B3]+5[C1]", false, " +5[A1]\n -5[B2,B3]\n +5[C1]"},
        {"-5[A2..(4)..A9]+5[C1]-5[C4]", false, " -5[A2..(4)..A9]\n +5[C1] -5[C4]\n"},
        {"x:7[A1]", false, "x:\n7[A1]"},
        {"", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VxInformationPanel::reshapeFormula(c.formula, c.vertical), c.expected) << c.formula;
}

class InformationPanelTest : public hinttest::SceneTest {
protected:
    engine::RefPtr<VxInformationPanel> makePanel(float panelHeight, float density = 1) {
        host.reset();  // a host replaced while alive would put the old one back on leaving
        host = std::make_unique<VxFakeHost>();
        host->answerAll("Sudoku");
        host->answer("getDeviceDensity", density);
        // The reset follows the density answer, so a zoom factor worked out under an earlier host
        // is not carried into this panel's layout.
        VxGenGuiUtils::resetZoomFactor();
        auto panel = VxInformationPanel::create({0, 0, float(width), panelHeight});
        EXPECT_TRUE(panel);
        if (!panel) return nullptr;
        panel->setPanelHeight(int(panelHeight));
        panel->setFamilyColour({155, 109, 95, 255});
        panel->setAcceptNotification("ACCEPT_EVENT_NAME");
        panel->setCancelNotification("CANCEL_EVENT_NAME");
        scene->addChild(panel.get(), 121);
        return panel;
    }
    // Kept as a member so that it goes on answering after makePanel() has returned, when
    // showHint() lays out the panel.
    std::unique_ptr<VxFakeHost> host;
};

TEST_F(InformationPanelTest, TitleAndFormulaAboveTheButtons) {
    if (!start()) GTEST_SKIP() << "no GL context";
    auto panel = makePanel(200);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->showHint("Next step: XY-Chain", "7[A1][A3][A5]", false, std::nullopt));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->contentSize(), engine::Size(320, 200));
    auto* menu = panel->getButtonsMenu();
    ASSERT_TRUE(menu);
    auto* cancel = menu->childByTag(VxInformationPanel::kCancelButtonTag);
    auto* accept = menu->childByTag(VxInformationPanel::kAcceptButtonTag);
    ASSERT_TRUE(cancel && accept);
    // Density 1: buttons of 110 x 36, 7 apart from the middle.
    const float y = std::ceil(200 / 492.0f * 52 * 0.5f);
    EXPECT_EQ(cancel->boundingBox(), engine::Rect(160 - 110 - 7, y, 110, 36));
    EXPECT_EQ(accept->boundingBox(), engine::Rect(160 + 7, y, 110, 36));

    auto* title = panel->childByTag(VxInformationPanel::kHintTextTag);
    auto* formula = panel->childByTag(VxInformationPanel::kFormulaTag);
    ASSERT_TRUE(title && formula);
    // The title's top 30 (reference units) below the panel's, or lower, clear of the grip.
    const engine::Vec2 grip = panel->draggingTipNodePosition();
    const float margin = std::ceil(320 / 810.0f * 30),
                top = std::min(std::ceil(200 - 200 / 492.0f * 30), std::floor(grip.y - 0.5f * panel->getTipSize()));
    EXPECT_EQ(title->position(), engine::Vec2(margin, top));
    EXPECT_LE(title->boundingBox().maxY(), grip.y) << "the grip covers the title";
    EXPECT_EQ(title->anchorPoint(), engine::Vec2(0, 1));
    EXPECT_LE(title->contentSize().width, 320 - 2 * margin);
    const float gap = std::floor(200 / 492.0f * 34);
    EXPECT_EQ(formula->position(), engine::Vec2(margin, top - title->contentSize().height - gap));
    EXPECT_GE(formula->position().y - formula->contentSize().height, cancel->boundingBox().maxY() - 1)
        << "the formula stays above the buttons: title " << title->contentSize().height << ", formula "
        << formula->contentSize().height;
    EXPECT_EQ(panel->getHintText(), "Next step: XY-Chain");
    EXPECT_EQ(panel->getFormulaText(), "7[A1][A3][A5]");

    auto image = frame();
    if (const char* out = std::getenv("HINT_TEST_PNG")) image->savePng(out);
    // The Accept button is filled with the family colour, Cancel only outlined.
    const engine::Rect a = accept->boundingBox(), c = cancel->boundingBox();
    EXPECT_TRUE(near(pixel(*image, int(a.midX()), int(a.minY() + 4)), {155, 109, 95, 255}, 12));
    EXPECT_TRUE(near(pixel(*image, int(c.midX()), int(c.minY() + 4)), {216, 204, 186, 255}, 6));
    EXPECT_TRUE(near(pixel(*image, int(c.midX()), int(c.minY())), {155, 109, 95, 255}, 40)) << "Cancel's outline";
    // Some dark text pixels in the title's box.
    const engine::Rect t = title->boundingBox();
    int dark = 0;
    for (int y = int(t.minY()); y < int(t.maxY()); ++y)
        for (int x = int(t.minX()); x < int(t.maxX()); ++x) dark += pixel(*image, x, y).r < 80;
    EXPECT_GT(dark, 20);
}

TEST_F(InformationPanelTest, NarrowPanelButtonsShareItsWidth) {
    if (!start()) GTEST_SKIP() << "no GL context";
    // Density 2: two buttons of 220 with gaps of 13 do not fit 320; each is (320 - 52) / 2.
    auto panel = makePanel(200, 2);
    ASSERT_TRUE(panel);
    panel->showHint("Next step: Naked Single", "", false, std::nullopt);
    auto* menu = panel->getButtonsMenu();
    // The 52 is four gaps of 13, so each button gets 134. Cancel covers 13 to 147 and Accept 173
    // to 307, which leaves the same 13 at both edges of the panel. The height keeps its full 72.
    EXPECT_EQ(menu->childByTag(VxInformationPanel::kCancelButtonTag)->boundingBox().size, engine::Size(134, 72));
    EXPECT_EQ(menu->childByTag(VxInformationPanel::kAcceptButtonTag)->boundingBox().origin.x, 160 + 13);
}

TEST_F(InformationPanelTest, ButtonsPostTheirNotificationsAndKeepTheirTouches) {
    if (!start()) GTEST_SKIP() << "no GL context";
    auto panel = makePanel(200);
    ASSERT_TRUE(panel);
    ASSERT_FALSE(panel->showHint("Next step: Naked Single", "", false, std::nullopt));
    hinttest::PostCounter accepted("ACCEPT_EVENT_NAME"), cancelled("CANCEL_EVENT_NAME");
    auto* accept = panel->getButtonsMenu()->childByTag(VxInformationPanel::kAcceptButtonTag);
    auto* cancel = panel->getButtonsMenu()->childByTag(VxInformationPanel::kCancelButtonTag);
    // The boxes are in the menu's coordinates. They serve as window points here because the panel
    // rests at the origin, and toView() then flips y for the touch.
    const engine::Vec2 onAccept = toView({accept->boundingBox().midX(), accept->boundingBox().midY()});
    const engine::Vec2 onCancel = toView({cancel->boundingBox().midX(), cancel->boundingBox().midY()});
    touchBegan(onAccept);
    touchEnded(onAccept);
    EXPECT_EQ(accepted.count, 1);
    touchBegan(onCancel);
    touchEnded(onCancel);
    EXPECT_EQ(cancelled.count, 1);
    // A drag starting on a button does not move the panel.
    touchBegan(onAccept);
    touchMoved(onAccept + engine::Vec2(0, 60));
    EXPECT_EQ(panel->position(), engine::Vec2(0, 0));
    // Cancelled instead of ended, so the drag finishes without counting as a press of Accept.
    touchCancelled(onAccept + engine::Vec2(0, 60));
    EXPECT_FALSE(panel->childByTag(VxInformationPanel::kFormulaTag)) << "no formula";
}

// While the panel slides in, its buttons take taps only where they are drawn at that
// moment, and never at points off the window (which a host may still pass on).
TEST_F(InformationPanelTest, ButtonsTakeTapsOnlyWhereTheyAreDrawnOnTheWindow) {
    if (!start()) GTEST_SKIP() << "no GL context";
    auto panel = makePanel(200);
    ASSERT_TRUE(panel);
    panel->showHint("Next step: Hidden Single", "", true, std::nullopt);
    ASSERT_EQ(panel->position(), engine::Vec2(0, -200));
    hinttest::PostCounter accepted("ACCEPT_EVENT_NAME");
    engine::Node* menu = panel->getButtonsMenu();
    auto* accept = menu->childByTag(VxInformationPanel::kAcceptButtonTag);
    ASSERT_NE(accept, nullptr);
    const engine::Rect box = accept->boundingBox();
    const engine::Vec2 settled(box.midX(), box.midY());
    auto tap = [&](engine::Vec2 world) {
        const engine::Vec2 v = director().convertToUI(world);
        touchBegan(v);
        touchEnded(v);
    };
    // Where the button is drawn now: below the window's bottom edge.
    tap(menu->convertToWorldSpace(settled));
    EXPECT_EQ(accepted.count, 0) << "a tap off the window accepted";
    // Where the button will be once the panel is in.
    tap(settled);
    EXPECT_EQ(accepted.count, 0) << "a tap where the button is not drawn yet accepted";
    run(0.1f);
    ASSERT_EQ(panel->position(), engine::Vec2(0, 0));
    tap(menu->convertToWorldSpace(settled));
    EXPECT_EQ(accepted.count, 1);
}

TEST_F(InformationPanelTest, SlidesInAndAnEmptyTitleHidesIt) {
    if (!start()) GTEST_SKIP() << "no GL context";
    auto panel = makePanel(200);
    ASSERT_TRUE(panel);
    panel->showHint("Next step: Hidden Single", "", true, std::nullopt);
    // The slide starts one panel height below its resting place, just out of the window, and needs
    // the animation interval of 1/60 s to run smoothly. It has to be over within 0.1 s with no
    // action left running.
    EXPECT_EQ(panel->position(), engine::Vec2(0, -200));
    EXPECT_DOUBLE_EQ(director().animationInterval(), 1.0 / 60);
    run(0.1f);
    EXPECT_EQ(panel->position(), engine::Vec2(0, 0));
    EXPECT_EQ(panel->numberOfRunningActions(), 0u);
    // Shown again with the kept texts, without sliding.
    panel->showHintAgain(std::nullopt);
    EXPECT_EQ(panel->position(), engine::Vec2(0, 0));
    EXPECT_TRUE(panel->childByTag(VxInformationPanel::kHintTextTag));
    // An empty title means there is no hint to show, so the call hides a panel that was visible
    // until then.
    EXPECT_FALSE(panel->showHint("", "", false, std::nullopt));
    EXPECT_FALSE(panel->isVisible());
}

}  // namespace
