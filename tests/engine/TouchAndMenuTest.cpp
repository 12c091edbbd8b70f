/*
 * Feeds made-up touches to the director's touch dispatcher and checks who receives them and in
 * what order. The helpers pass view coordinates to the dispatcher, which calls the handlers in the
 * running scene; recording layers append to one shared log, so the order of calls across layers
 * can be compared as a list. The menu tests reuse these helpers and count activations instead. A
 * handler has to be in the scene with touch enabled before the first touch is sent, except where a
 * test calls the menu's handlers itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/app/Director.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/touch/Touch.h"

using namespace engine;

namespace {

// A layer that writes down what it receives and claims touches when told to.
class RecordingLayer : public Layer {
public:
    // The log is borrowed and must outlive the layer's last touch callback. Layers given the same
    // log write into one sequence.
    static RefPtr<RecordingLayer> create(std::string name, bool claims, std::vector<std::string>* log) {
        auto layer = createNode<RecordingLayer>();
        layer->name_ = std::move(name);
        layer->claims_ = claims;
        layer->log_ = log;
        layer->setTouchEnabled(true);
        return layer;
    }
    // The answer decides the rest of the touch: a layer that returns false here gets no moved,
    // ended or cancelled call for it.
    bool onTouchBegan(Touch* t) override {
        log_->push_back(name_ + " began " + std::to_string(t->id()));
        return claims_;
    }
    void onTouchMoved(Touch* t) override { log_->push_back(name_ + " moved " + std::to_string(t->id())); }
    void onTouchEnded(Touch* t) override { log_->push_back(name_ + " ended " + std::to_string(t->id())); }
    void onTouchCancelled(Touch* t) override { log_->push_back(name_ + " cancelled " + std::to_string(t->id())); }
    // Writes one entry for the whole set with its size, so a batch of two can be told from two
    // separate calls.
    void onTouchesBegan(const std::vector<Touch*>& ts) override {
        log_->push_back(name_ + " set began " + std::to_string(ts.size()));
    }

    // Public so that a test can change the answer between two touches.
    bool claims_ = true;

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

struct engine_Touches : enginetest::HeadlessFixture {
    static TouchDispatcher& touches() { return director().touchDispatcher(); }

    // View coordinates: y grows downwards.
    static void down(int id, float x, float y) { touches().touchesBegan(1, &id, &x, &y); }
    // The dispatcher takes parallel arrays; the addresses of the parameters serve as arrays of
    // length one for the duration of the call.
    static void move(int id, float x, float y) { touches().touchesMoved(1, &id, &x, &y); }
    static void up(int id, float x, float y) { touches().touchesEnded(1, &id, &x, &y); }
    static void cancel(int id, float x, float y) { touches().touchesCancelled(1, &id, &x, &y); }

    // Smaller numbers are asked first: a layer at -5 sees a touch before one at 5.
    RefPtr<RecordingLayer> add(const std::string& name, int priority, bool claims) {
        auto layer = RecordingLayer::create(name, claims, &log);
        layer->setTouchPriority(priority);
        scene->addChild(layer.get());
        return layer;
    }

    std::vector<std::string> log;
};

using Strings = std::vector<std::string>;

TEST_F(engine_Touches, HigherPriorityHandlerThatClaimsStarvesTheLowerOne) {
    auto low = add("low", 5, true);
    auto high = add("high", -5, true);  // registered later, seen first
    down(1, 10, 10);
    move(1, 12, 10);
    up(1, 14, 10);
    EXPECT_EQ(log, Strings({"high began 1", "high moved 1", "high ended 1"}));
    // Refused by the first, the touch goes on to the next.
    log.clear();
    // Having refused touch 2, high is also left out of its release, which goes to low alone.
    high->claims_ = false;
    down(2, 10, 10);
    up(2, 10, 10);
    EXPECT_EQ(log, Strings({"high began 2", "low began 2", "low ended 2"}));
}

TEST_F(engine_Touches, EqualPrioritiesGoInRegistrationOrderAndNonSwallowingClaimsShare) {
    auto first = add("first", 0, true);
    auto second = add("second", 0, true);
    // Second is now asked first, and it claims and swallows the touch, so first does not even see
    // it begin.
    first->setSwallowsTouches(false);  // re-registers: now after second
    down(1, 0, 0);
    up(1, 0, 0);
    EXPECT_EQ(log, Strings({"second began 1", "second ended 1"}));
    log.clear();
    // This re-registers second behind first, which turns the order round. Neither swallows now, so
    // both claim touch 2 and both hear of its cancellation.
    second->setSwallowsTouches(false);
    down(2, 0, 0);
    cancel(2, 0, 0);
    EXPECT_EQ(log, Strings({"first began 2", "second began 2", "first cancelled 2", "second cancelled 2"}));
}

TEST_F(engine_Touches, AllAtOnceHandlersGetWhatNoSwallowingHandlerClaimed) {
    auto set = RecordingLayer::create("set", true, &log);
    set->setTouchMode(TouchMode::AllAtOnce);
    scene->addChild(set.get());
    // Single joins the scene after set but is asked first. It refuses both touches, so both reach
    // set, in one call.
    auto single = add("single", 0, false);
    int ids[] = {1, 2};
    float xs[] = {0, 5}, ys[] = {0, 5};
    touches().touchesBegan(2, ids, xs, ys);
    EXPECT_EQ(log, Strings({"single began 1", "single began 2", "set set began 2"}));
}

// Reads a touch's locations when it begins.
struct Probe : Layer {
    // Borrowed, and must be set before the first touch because onTouchBegan dereferences it.
    Node* target = nullptr;
    Vec2 gl, view, inTarget;
    bool onTouchBegan(Touch* t) override {
        gl = t->location();
        view = t->locationInView();
        inTarget = target->convertTouchToNodeSpace(t);
        return true;
    }
};

TEST_F(engine_Touches, LocationsConvertToGLAndNodeSpace) {
    auto probe = createNode<Probe>();
    auto child = Node::create();
    child->setPosition({20, 30});
    child->setScale(2);
    probe->addChild(child.get());
    probe->target = child.get();
    probe->setTouchEnabled(true);
    scene->addChild(probe.get());
    down(1, 40, 10);  // 10 below the top of a 100-point window
    EXPECT_EQ(probe->view, Vec2(40, 10));
    EXPECT_EQ(probe->gl, Vec2(40, 90));
    EXPECT_EQ(probe->inTarget, Vec2(10, 30));  // ((40 - 20) / 2, (90 - 30) / 2)
    EXPECT_EQ(touches().activeTouchCount(), 1u);
    up(1, 0, 0);
    EXPECT_EQ(touches().activeTouchCount(), 0u);
}

TEST_F(engine_Touches, HandlerLeavingTheSceneStopsReceiving) {
    auto a = add("a", 0, true);
    down(1, 0, 0);
    // The layer leaves in the middle of a touch it has claimed, so the move and the release must
    // not reach it. The local reference keeps it alive for the hasHandler check below.
    a->removeFromParent();
    move(1, 1, 1);
    up(1, 1, 1);
    EXPECT_EQ(log, Strings({"a began 1"}));
    EXPECT_FALSE(touches().hasHandler(a.get()));
    // Touch handling switched off while running unregisters too.
    auto b = add("b", 0, true);
    b->setTouchEnabled(false);
    down(2, 0, 0);
    // The one entry is still the one from a; b has added nothing.
    EXPECT_EQ(log.size(), 1u);
}

struct engine_Menus : engine_Touches {
    void SetUp() override {
        // The base has to run first, since it creates the scene that the menu is added to.
        engine_Touches::SetUp();
        item = MenuItem::create([this](MenuItem*) { ++activated; });
        item->setContentSize({20, 10});
        // Touches arrive in view coordinates, where GL y is 100 - y. At y = 50 the two agree, so a
        // touch at (45, 50) hits the item.
        item->setPosition({50, 50});  // anchored at its centre: x 40..60, GL y 45..55
        menu = Menu::create({item});
        scene->addChild(menu.get());
    }
    RefPtr<MenuItem> item;
    RefPtr<Menu> menu;
    int activated = 0;
};

TEST_F(engine_Menus, ReleaseInsideActivatesAndLeavingOrCancellingDoesNot) {
    down(1, 45, 50);
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(menu->selectedItem(), item.get());
    // View y 51 is GL y 49, still within 45..55, so this release counts as inside.
    up(1, 46, 51);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(activated, 1);

    down(2, 45, 50);
    move(2, 80, 50);  // off the item: unselected
    EXPECT_FALSE(item->isSelected());
    // The release follows a move that left the item, so having begun on it is not enough to
    // activate it.
    up(2, 80, 50);
    EXPECT_EQ(activated, 1);

    down(3, 45, 50);
    move(3, 80, 50);
    move(3, 55, 52);  // back on it: selected again
    EXPECT_TRUE(item->isSelected());
    // The item is selected at this moment, so the unchanged count shows that a cancelled touch
    // does not activate it.
    cancel(3, 55, 52);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(activated, 1);

    down(4, 10, 10);  // not on an item: the menu does not claim it
    EXPECT_FALSE(menu->isTrackingTouch());
    up(4, 10, 10);
    EXPECT_EQ(activated, 1);
}

TEST_F(engine_Menus, DisabledOrHiddenItemsAndHiddenMenusTakeNoTouch) {
    item->setEnabled(false);
    down(1, 45, 50);
    up(1, 45, 50);
    // Enabled again so that the second touch is stopped by visibility alone. Hiding the scene is
    // enough, although the menu's own flag stays untouched.
    item->setEnabled(true);
    scene->setVisible(false);
    down(2, 45, 50);
    up(2, 45, 50);
    EXPECT_EQ(activated, 0);
}

TEST_F(engine_Menus, HandlersMayBeCalledDirectlyByAnotherNode) {
    // With dispatching off, an activation can come from the direct calls alone.
    menu->setTouchEnabled(false);
    auto touch = makeRef<Touch>(9, Vec2(45, 50));
    ASSERT_TRUE(menu->onTouchBegan(touch.get()));
    menu->onTouchEnded(touch.get());
    EXPECT_EQ(activated, 1);
    // Succeeds again for the same touch, so the release before it has left the menu ready for a
    // new one.
    ASSERT_TRUE(menu->onTouchBegan(touch.get()));
    menu->onTouchCancelled(touch.get());
    EXPECT_EQ(activated, 1);
}

TEST_F(engine_Menus, SpriteItemsShowTheImageOfTheirStateAndTogglesCycle) {
    auto image = [](float w) {
        auto n = Node::create();
        n->setContentSize({w, 10});
        return n;
    };
    auto normal = image(30), pressed = image(30), disabled = image(30);
    auto button = MenuItemSprite::create(normal.get(), pressed.get(), disabled.get());
    EXPECT_EQ(button->contentSize(), Size(30, 10));
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(pressed->isVisible());
    button->selected();
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    // Unselected first, so that the disabled image is checked from the normal state and not from
    // the pressed one.
    button->unselected();
    button->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(normal->isVisible());
    // A face added by the view stays a child of its own.
    auto face = Node::create();
    button->addChild(face.get(), 10, 10000);
    EXPECT_EQ(button->childByTag(10000), face.get());

    std::vector<size_t> indexes;
    auto off = MenuItem::create(), on = MenuItem::create();
    auto toggle = MenuItemToggle::create({off, on}, [&](MenuItem* m) {
        // The cast relies on the callback being handed the toggle itself and not the item inside
        // it.
        indexes.push_back(static_cast<MenuItemToggle*>(m)->selectedIndex());
    });
    EXPECT_EQ(toggle->selectedItem(), off.get());
    toggle->activate();
    toggle->activate();
    // Sets the index without running the callback, so the list keeps its two entries. The
    // activations went from 0 to 1 and back to 0, and the callback saw the index after the change.
    toggle->setSelectedIndex(1);
    EXPECT_EQ(indexes, std::vector<size_t>({1, 0}));
    EXPECT_EQ(toggle->selectedItem(), on.get());
}

TEST_F(engine_Menus, ActivationMayRemoveTheMenu) {
    // Removal drops the scene's reference and reset drops the fixture's while the release is still
    // being handled. The fixture's reference to the item keeps the item alive while its callback
    // runs.
    item->setCallback([this](MenuItem*) {
        ++activated;
        menu->removeFromParent();
        menu.reset();
    });
    down(1, 45, 50);
    up(1, 45, 50);
    EXPECT_EQ(activated, 1);
    EXPECT_FALSE(menu);
}

}  // namespace
