/*
 * Checks the node tree by itself, without the engine harness: child order, transforms and their
 * inverses, opacity, lifetime, and the walk that orders the tree. Nodes come from create()
 * autoreleased, so a raw pointer stays good until the pool drains, which the fixture does after
 * each test. A test that drains earlier has to retain what it still needs. Transforms are checked
 * against hand-worked numbers or by a round trip, with small tolerances for float rounding.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace engine;

namespace {

// Every test frees what it made before it returns, so the live-node counter can be checked.
class NodeTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::current().drain(); }
};

Node* sized(float w, float h) {
    Node* n = Node::create();
    n->setContentSize(Size(w, h));
    return n;
}

std::vector<int> tagsInDrawOrder(Node* parent) {
    // Sorts first because getChildren() gives the stored order, which can lag behind a new child
    // or a changed z.
    parent->sortAllChildren();
    std::vector<int> tags;
    for (Node* c : parent->getChildren()) tags.push_back(c->getTag());
    return tags;
}

}  // namespace

// Tags 11 (z -1) and 13 (z 0) come before 10 and 12, which share z 1 and keep the order they were
// added in. Setting the z a child already has still counts as a new arrival, so an early return
// for an unchanged value would break the second check.
TEST_F(NodeTest, ChildrenSortByZThenArrivalAndReorderingArrivesAnew) {
    Node* parent = Node::create();
    parent->addChild(Node::create(), 1, 10);
    parent->addChild(Node::create(), -1, 11);
    parent->addChild(Node::create(), 1, 12);
    parent->addChild(Node::create(), 0, 13);
    EXPECT_EQ(tagsInDrawOrder(parent), (std::vector<int>{11, 13, 10, 12}));
    parent->getChildByTag(10)->setLocalZOrder(1);  // same z, later arrival: now after 12
    EXPECT_EQ(tagsInDrawOrder(parent), (std::vector<int>{11, 13, 12, 10}));
}

TEST_F(NodeTest, AddingAChildTwiceLogsHowToFixItAndKeepsTheFirstParent) {
    LogCapture log;
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    b->addChild(child);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_TRUE(log.contains("remove it from that parent first"));
}

TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    struct Case {
        Vec2 anchor;
        float sx, sy, rot;
        Rect box;
    };
    // With the position at (100, 200), the left edge is 100 - anchor.x * scaled width: 100 - 0.5 *
    // 80 = 60 in the row scaled by 2. A quarter turn makes 40 x 20 into 20 x 40 about the same
    // centre. A negative scale must still give a positive width.
    const Case cases[] = {
        {{0, 0}, 1, 1, 0, Rect(100, 200, 40, 20)},         {{0.5f, 0.5f}, 1, 1, 0, Rect(80, 190, 40, 20)},
        {{0.5f, 0.5f}, 2, 0.5f, 0, Rect(60, 195, 80, 10)}, {{0.5f, 0.5f}, 1, 1, 90, Rect(90, 180, 20, 40)},
        {{0.5f, 0.5f}, -1, 1, 0, Rect(80, 190, 40, 20)},  // mirrored, same box
        {{0.5f, 0.5f}, 0, 0, 0, Rect(100, 200, 0, 0)},
    };
    for (const auto& c : cases) {
        Node* n = sized(40, 20);
        n->setPosition(100, 200);
        n->setAnchorPoint(c.anchor);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rot);
        Rect b = n->getBoundingBox();
        EXPECT_NEAR(b.origin.x, c.box.origin.x, 1e-3);
        EXPECT_NEAR(b.origin.y, c.box.origin.y, 1e-3);
        EXPECT_NEAR(b.size.width, c.box.size.width, 1e-3);
        EXPECT_NEAR(b.size.height, c.box.size.height, 1e-3);
    }
}

TEST_F(NodeTest, ZeroScaleNodeIsNeverHitAndItsInverseNeverDividesByZero) {
    Node* n = sized(40, 20);
    n->setPosition(100, 200);
    n->setScale(0);
    // A box of no size must not contain even its own corner, or a node scaled away could still be
    // hit.
    EXPECT_FALSE(n->getBoundingBox().containsPoint(Vec2(100, 200)));
    // A scale of 0 has no inverse; whatever the conversion returns instead must lie outside the 40
    // x 20 content.
    Vec2 local = n->convertToNodeSpace(Vec2(100, 200));
    EXPECT_FALSE(Rect(0, 0, 40, 20).containsPoint(local));
}

TEST_F(NodeTest, ClockwiseRotationTurnsPlusXTowardsMinusY) {
    Node* n = sized(10, 10);
    // Angles grow clockwise while y points up, so a quarter turn takes (1, 0) to (0, -1). The
    // default anchor is the lower-left corner, so the node's origin stays put.
    n->setRotation(90);
    Vec2 p = n->convertToWorldSpace(Vec2(1, 0));
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.y, -1, 1e-5);
}

TEST_F(NodeTest, LayerSqueezesAboutTheWindowCentreWithPositionAtItsBottomLeft) {
    Layer* layer = Layer::create();  // covers the 768 x 1024 design window
    layer->setScaleY(0.85f);
    EXPECT_NEAR(layer->convertToWorldSpace(Vec2(0, 512)).y, 512, 1e-3);
    // The top edge, 512 above the fixed centre, comes down to 512 + 435.2 = 947.2.
    EXPECT_NEAR(layer->convertToWorldSpace(Vec2(0, 1024)).y, 512 + 512 * 0.85f, 1e-3);
    // Back to full scale first: squeezed, the bottom edge would sit 76.8 above the position and
    // the corner would not read (10, 20).
    layer->setScaleY(1);
    layer->setPosition(10, 20);
    EXPECT_NEAR(layer->convertToWorldSpace(Vec2(0, 0)).x, 10, 1e-4);
    EXPECT_NEAR(layer->convertToWorldSpace(Vec2(0, 0)).y, 20, 1e-4);
}

TEST_F(NodeTest, NodeSpaceConversionsRoundTripThroughNestedTransforms) {
    Node* root = Node::create();
    Node* mid = sized(100, 100);
    Node* leaf = sized(10, 10);
    root->addChild(mid);
    mid->addChild(leaf);
    mid->setPosition(300, 400);
    mid->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Rotation together with unequal scales makes the order of the matrix steps matter, so an
    // inverse that undoes them in the wrong order misses the starting point.
    mid->setRotation(30);
    mid->setScale(1.5f, 0.5f);
    leaf->setPosition(20, 30);
    Vec2 w = leaf->convertToWorldSpace(Vec2(3, 4));
    Vec2 back = leaf->convertToNodeSpace(w);
    EXPECT_NEAR(back.x, 3, 1e-3);
    EXPECT_NEAR(back.y, 4, 1e-3);
    Vec2 ar = leaf->convertToNodeSpaceAR(leaf->convertToWorldSpaceAR(Vec2(1, 2)));
    EXPECT_NEAR(ar.x, 1, 1e-3);
    EXPECT_NEAR(ar.y, 2, 1e-3);
}

TEST_F(NodeTest, OpacityCascadesOnlyFromNodesThatAskForIt) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // child does not cascade
    child->setCascadeOpacityEnabled(true);
    child->setOpacity(128);
    // The child's own 128 is multiplied by the parent's 128: 16384 / 255 = 64 in whole numbers.
    // The child's stored opacity is left alone; the cascade changes the displayed value.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128 * 128 / 255);
    EXPECT_EQ(child->getOpacity(), 128);
}

TEST_F(NodeTest, RemovedNodesAreFreedWhenThePoolDrainsAndTheCounterReturns) {
    AutoreleasePool::current().drain();
    const long before = Node::getLiveNodeCount();
    {
        Node* parent = Node::create();
        // Without this retain the pool would hold the parent's sole reference, and the drain below
        // would free it.
        parent->retain();
        for (int i = 0; i < 5; ++i) parent->addChild(Node::create(), 0, i);
        parent->removeChildByTag(2);
        AutoreleasePool::current().drain();
        // The parent and the four children it still holds; the removed one had no other owner.
        EXPECT_EQ(Node::getLiveNodeCount(), before + 5);
        EXPECT_EQ(parent->getChildByTag(2), nullptr);
        parent->release();
    }
    AutoreleasePool::current().drain();
    EXPECT_EQ(Node::getLiveNodeCount(), before);
}

// A headless frame nobody reads is walked without a renderer: every kind of drawing node must take
// that, and the tree must come out ordered exactly as a drawn frame leaves it.
TEST_F(NodeTest, AWalkWithoutARendererTakesEveryDrawingNodeAndSortsTheTreeAsDrawingDoes) {
    const std::string fixtures = LUMETTA_TEST_FIXTURES;
    Node* root = Node::create();
    Node* group = Node::create();
    ParticleSystem* sparks = ParticleSystem::create(fixtures + "/particles/endless.plist");
    for (int i = 0; i < 30; ++i) sparks->update(1.f / 60.f);  // particles alive, to be drawn
    root->addChild(Sprite::create(fixtures + "/images/rows_4x4.png"), 3, 1);
    root->addChild(group, -2, 2);
    root->addChild(sparks, 1, 3);
    root->addChild(
        SkeletonAnimation::createWithJsonFile(fixtures + "/skeleton/figure.json", fixtures + "/skeleton/figure.atlas"),
        1, 4);
    group->addChild(Label::createWithSystemFont("hello", "Arial", 20), 5, 5);
    group->addChild(Sprite::create(fixtures + "/images/rows_4x4.png"), -1, 6);
    // Leaves the stored order out of date when the walk starts. Expected under root: tags 2, 1, 3,
    // 4, with 3 before 4 because they share z 1 and 3 came first; under group: 6, 5.
    root->getChildByTag(1)->setLocalZOrder(0);

    std::vector<std::vector<Node*>> drawOrder;
    // Copied before the walk, which has to bring the stored lists of both levels into this order.
    for (Node* parent : {root, group}) drawOrder.push_back(parent->getChildrenInDrawOrder());
    root->visit(nullptr, AffineTransform::identity());
    EXPECT_EQ(root->getChildren(), drawOrder[0]);
    EXPECT_EQ(group->getChildren(), drawOrder[1]);
}
