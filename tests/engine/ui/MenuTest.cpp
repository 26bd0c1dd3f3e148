/*
 * Drives a menu with simulated touches and compares the resulting journal, pictures and live node
 * count with what is expected. MenuStage builds a menu in front of a listener that claims touches,
 * and both sides write to one journal, so a single ordered list shows who received a tap. The
 * tests build the harness first, then the stage, then change the stage and send touches through
 * the harness. They cover hit testing, press tracking, rotated items, callbacks that tear down
 * their own nodes, and the pictures' colour and visibility.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "support/EngineHarness.h"
#include "support/TestPictures.h"

using engine::Color3B;
using engine::Color4B;
using engine::Event;
using engine::EventListenerTouchOneByOne;
using engine::Layer;
using engine::Menu;
using engine::MenuItemImage;
using engine::Node;
using engine::Scene;
using engine::Size;
using engine::Touch;
using engine::Vec2;
using lumetta::test::EngineHarness;
using lumetta::test::writePicture;

namespace {

using Journal = std::vector<std::string>;

// A running scene with a layer at the back whose listener claims every touch without swallowing
// (so it shows what the menu lets through), and in front of it a layer holding a menu of two
// 100 x 100 items: "A" centred at (200, 300), and "B" at (250, 300), added later, so in front of
// A where they overlap (x 200..250).
struct MenuStage {
    // Shared by the item callbacks and the back listener. An exact comparison therefore also
    // catches a touch that reached both the menu and the layer behind it.
    Journal journal;
    Scene* scene = nullptr;
    Layer* back = nullptr;
    Layer* front = nullptr;
    Menu* menu = nullptr;
    MenuItemImage* a = nullptr;
    MenuItemImage* b = nullptr;

    // The lambdas set up here capture this, so the stage must stay at the same address and outlive
    // any touch sent to its nodes. Call it once, before using the pointers, which are null until
    // then.
    void build(EngineHarness& engine) {
        const std::string normal = writePicture("item.png", 100, 100, Color4B(255, 0, 0, 255));
        const std::string pressed = writePicture("item_pressed.png", 100, 100, Color4B(0, 0, 255, 255));
        auto note = [this](Node* sender) { journal.push_back(sender->getName()); };
        scene = Scene::create();
        back = Layer::create();
        auto* listener = EventListenerTouchOneByOne::create();
        // Returning true claims the touch, and that is what makes its end arrive at onTouchEnded
        // below. A tap that passes the menu thus leaves two entries.
        listener->onTouchBegan = [this](Touch*, Event*) {
            journal.push_back("behind began");
            return true;
        };
        listener->onTouchEnded = [this](Touch*, Event*) { journal.push_back("behind ended"); };
        engine.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, back);
        front = Layer::create();
        a = MenuItemImage::create(normal, pressed, note);
        a->setName("A");
        a->setPosition(200, 300);
        b = MenuItemImage::create(normal, pressed, note);
        b->setName("B");
        b->setPosition(250, 300);
        menu = Menu::create({a, b});
        front->addChild(menu);
        scene->addChild(back);
        scene->addChild(front);
        engine.director().runWithScene(scene);
        engine.frames(1);
    }
};

// The full trace of a tap that the menu did not claim. A menu item's name anywhere in the journal
// would make the comparison fail.
const Journal kBehind = {"behind began", "behind ended"};

}  // namespace

TEST(MenuTest, ClaimsAndSwallowsOnlyTouchesBeginningOnAShownEnabledItemFrontItemFirst) {
    struct Case {
        const char* name;
        std::function<void(MenuStage&)> change;
        // A covers x 150 to 250 and B covers x 200 to 300, both at y 250 to 350. So x 225 lies on
        // both, 160 only on A and 290 only on B, while (150, 250) is exactly A's lower left
        // corner.
        Vec2 tap;
        Journal expected;
    };
    const Case cases[] = {
        {"the front item takes the overlap", nullptr, {225, 300}, {"B"}},
        {"the back item takes its own part", nullptr, {160, 300}, {"A"}},
        {"edges belong to the item", nullptr, {150, 250}, {"A"}},
        {"a touch on no item goes on behind", nullptr, {400, 600}, kBehind},
        {"a disabled front item lets the item behind it take the touch",
         [](MenuStage& s) { s.b->setEnabled(false); },
         {225, 300},
         {"A"}},
        {"an invisible front item too", [](MenuStage& s) { s.b->setVisible(false); }, {225, 300}, {"A"}},
        {"a front item scaled to 0 too", [](MenuStage& s) { s.b->setScale(0.f); }, {225, 300}, {"A"}},
        {"a point only on an item scaled to 0 goes on behind",
         [](MenuStage& s) { s.b->setScale(0.f); },
         {290, 300},
         kBehind},
        {"a disabled menu claims nothing", [](MenuStage& s) { s.menu->setEnabled(false); }, {225, 300}, kBehind},
        {"a menu under a hidden parent claims nothing",
         [](MenuStage& s) { s.front->setVisible(false); },
         {225, 300},
         kBehind},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine and stage for each case, because the changes to items, menu or layer
        // would otherwise carry over into the next one.
        EngineHarness engine;
        MenuStage stage;
        stage.build(engine);
        // Cases that test the unmodified stage hold nullptr, and calling an empty std::function
        // would throw.
        if (c.change) c.change(stage);
        engine.tap(c.tap.x, c.tap.y);
        EXPECT_EQ(stage.journal, c.expected);
    }
}

TEST(MenuTest, ShowsTheSelectedPictureWhileTheFingerIsOnTheItemAndActivatesOnlyWhenLiftedOnIt) {
    EngineHarness engine;
    MenuStage stage;
    stage.build(engine);
    MenuItemImage* a = stage.a;
    // Checks the flag and both pictures together, so a state where the two pictures show at once,
    // or neither does, fails as well.
    auto showsPressed = [a]() {
        return a->isSelected() && a->getSelectedImage()->isVisible() && !a->getNormalImage()->isVisible();
    };
    auto showsNormal = [a]() {
        return !a->isSelected() && !a->getSelectedImage()->isVisible() && a->getNormalImage()->isVisible();
    };

    engine.touchDown(160, 300);
    EXPECT_TRUE(showsPressed());
    EXPECT_EQ(stage.menu->getPressedItem(), a);
    engine.touchMove(400, 600);  // off
    EXPECT_TRUE(showsNormal());
    engine.touchMove(170, 310);  // back on
    EXPECT_TRUE(showsPressed());
    EXPECT_TRUE(stage.journal.empty());
    engine.touchUp(170, 310);
    EXPECT_EQ(stage.journal, Journal({"A"}));
    EXPECT_TRUE(showsNormal());
    EXPECT_EQ(stage.menu->getPressedItem(), nullptr);

    // Lifted off the item (here on the other item), or cancelled: no activation.
    engine.touchDown(160, 300);
    // The touch began on A, so sliding to x 290, which only B covers, deselects A without
    // selecting B. Lifting there activates neither item.
    engine.touchMove(290, 300);
    EXPECT_FALSE(stage.b->isSelected());
    engine.touchUp(290, 300);
    engine.touchDown(160, 300);
    engine.touchCancel(160, 300);
    EXPECT_TRUE(showsNormal());
    // Still the single entry from the first press: neither the lift on B nor the cancel added one,
    // and nothing reached the layer behind.
    EXPECT_EQ(stage.journal, Journal({"A"}));
}

TEST(MenuTest, TestsTouchesInTheItemsOwnSpace) {
    EngineHarness engine;
    MenuStage stage;
    stage.build(engine);
    // A 200 x 20 bar turned 45 degrees clockwise, centred on (384, 512) in a menu moved by (100, 0).
    const std::string barPicture = writePicture("bar.png", 200, 20, Color4B(0, 255, 0, 255));
    auto* bar = MenuItemImage::create(barPicture, barPicture, [&stage](Node*) { stage.journal.push_back("bar"); });
    bar->setRotation(45.f);
    // The menu's offset of 100 is added to this x, giving 384 on screen. A and B move along with
    // the menu but stay below y 350, clear of the taps around y 512.
    bar->setPosition(284, 512);
    stage.menu->setPosition(100, 0);
    stage.menu->addItem(bar);

    // The offset (70, -70) points along the turned bar, and its length is 70 * sqrt(2), about 99,
    // just within the half length of 100.
    engine.tap(384 + 70, 512 - 70);  // 99 units along the bar from its centre: on it
    EXPECT_EQ(stage.journal, Journal({"bar"}));
    stage.journal.clear();
    // This offset points across the bar, about 85 units from its axis, where the bar reaches only
    // 10. Its bounding box extends about 78 units each way, so a test against that box would
    // wrongly accept the tap.
    engine.tap(384 + 60, 512 + 60);  // inside its bounding box, off the bar itself
    EXPECT_EQ(stage.journal, kBehind);
    stage.journal.clear();
    engine.tap(384 + 99, 512 - 99);  // 140 units along: past the end...
    EXPECT_EQ(stage.journal, kBehind);
    stage.journal.clear();
    bar->setScaleX(1.5f);  // ...until the bar is stretched along its length
    // The half length is now 100 * 1.5 = 150, so the same point, 140 units out, lies on the bar.
    engine.tap(384 + 99, 512 - 99);
    EXPECT_EQ(stage.journal, Journal({"bar"}));
}

TEST(MenuTest, TheCallbackMayRemoveItsItemItsMenuOrTheWholeScene) {
    struct Case {
        const char* name;
        std::function<void(MenuStage&, EngineHarness&)> inCallback;
        Journal afterSecondTap;  // what a second tap on the same spot gives
    };
    const Case cases[] = {
        {"the item removes itself", [](MenuStage& s, EngineHarness&) { s.a->removeFromParentAndCleanup(true); },
         kBehind},
        {"the menu removes itself", [](MenuStage& s, EngineHarness&) { s.menu->removeFromParentAndCleanup(true); },
         kBehind},
        {"the layer holding the menu goes", [](MenuStage& s, EngineHarness&) { s.front->removeFromParent(); }, kBehind},
        {"the menu is emptied", [](MenuStage& s, EngineHarness&) { s.menu->removeAllChildren(); }, kBehind},
        {"the callback replaces itself",
         [](MenuStage& s, EngineHarness&) {
             s.a->setCallback([&s](Node*) { s.journal.push_back("second callback"); });
         },
         {"second callback"}},
        {"the scene is replaced", [](MenuStage&, EngineHarness& e) { e.director().replaceScene(Scene::create()); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineHarness engine;
        // Taken after the harness exists and before the stage does, so nodes the harness may hold
        // are already in the baseline.
        const long nodesBefore = Node::getLiveNodeCount();
        {
            MenuStage stage;
            stage.build(engine);
            // The journal entry is written after inCallback has run, so it reads the captured
            // stage and the sender once the item may be removed or its callback replaced. Both
            // must stay valid until the call returns.
            stage.a->setCallback([&stage, &engine, &c](Node* sender) {
                c.inCallback(stage, engine);
                stage.journal.push_back(sender->getName());  // the callback and its sender live on
            });
            engine.tap(160, 300);
            engine.frames(1);
            // Only A's entry: the touch stays swallowed even when its item or menu disappears
            // while it is being handled.
            EXPECT_EQ(stage.journal, Journal({"A"}));
            stage.journal.clear();
            engine.tap(160, 300);
            EXPECT_EQ(stage.journal, c.afterSecondTap);
        }
        // Replacing the scene releases the stage's nodes, and the frame lets the change take
        // effect before they are counted. A node kept alive by a leftover reference would raise
        // the count.
        engine.director().replaceScene(Scene::create());
        engine.frames(1);
        EXPECT_EQ(Node::getLiveNodeCount(), nodesBefore + 1);  // only the new, empty scene is left
    }
}

TEST(MenuTest, CascadesOpacityAndColourAndItemsSwapTheirPictures) {
    EngineHarness engine;
    MenuStage stage;
    stage.build(engine);
    MenuItemImage* a = stage.a;
    stage.menu->setOpacity(128);
    EXPECT_EQ(a->getNormalImage()->getDisplayedOpacity(), 128);
    EXPECT_EQ(a->getSelectedImage()->getDisplayedOpacity(), 128);
    a->setOpacity(128);
    // Opacities multiply down the tree: 128 * 128 / 255 is about 64.25, shown as 64.
    EXPECT_EQ(a->getNormalImage()->getDisplayedOpacity(), 64);
    stage.menu->setColor(Color3B(255, 0, 0));
    a->setColor(Color3B(255, 255, 128));
    // Colours multiply per channel in the same way. The menu's zero green and blue cancel the
    // item's 255 and 128, and red stays at 255.
    EXPECT_EQ(a->getNormalImage()->getDisplayedColor(), Color3B(255, 0, 0));
    EXPECT_EQ(a->getSelectedImage()->getDisplayedColor(), Color3B(255, 0, 0));

    // A new normal picture gives the item its size (the settings panel's switches swap theirs).
    const std::string wide = writePicture("wide.png", 160, 40, Color4B(0, 255, 0, 255));
    a->setNormalImage(wide);
    EXPECT_EQ(a->getContentSize(), Size(160, 40));
    EXPECT_EQ(a->getNormalImage()->getFileName(), wide);
    EXPECT_TRUE(a->getNormalImage()->isVisible());

    // A disabled picture shows while the item is disabled; an item without one keeps its normal one.
    const std::string grey = writePicture("grey.png", 100, 100, Color4B(128, 128, 128, 255));
    auto* c = MenuItemImage::create(wide, wide, grey, nullptr);
    c->setEnabled(false);
    EXPECT_TRUE(c->getDisabledImage()->isVisible());
    EXPECT_FALSE(c->getNormalImage()->isVisible());
    c->setEnabled(true);
    EXPECT_TRUE(c->getNormalImage()->isVisible());
    EXPECT_FALSE(c->getDisabledImage()->isVisible());
    // B was created without a disabled picture.
    stage.b->setEnabled(false);
    EXPECT_TRUE(stage.b->getNormalImage()->isVisible());
}
