/*
 * Keeps a tree of retained children and walks it to pass on life-cycle calls, opacity, colour and
 * drawing. Setters change local state and mark the cached transform stale; it is rebuilt when next
 * read, and visit() multiplies it down the tree. Adding or reordering a child stamps an arrival
 * number and marks the list unsorted, and the sort waits until drawing needs it. Timers, actions
 * and listeners live in the director's scheduler, action manager and event dispatcher, keyed by
 * the node, so entering and exiting resume and pause them there. Walks that call into children go
 * over a retained snapshot where those calls may change the list.
 */
#include "engine/scene/Node.h"

#include <cxxabi.h>
#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {

// Atomic, unlike the arrival counter below, which relies on the tree being changed from one
// thread.
std::atomic<long> gLiveNodes{0};
// Shared by all parents, so the numbers among one node's children may have gaps; only their order
// counts. It is incremented before use, so the first arrival is 1 and 0 marks a node that was
// never added.
unsigned gNextArrival = 0;

constexpr float kDegToRad = 3.14159265358979323846f / 180.f;

// Lower z first, then earlier arrival. Two siblings compare equal only if both numbers match, so
// the result does not depend on how the list was ordered before.
bool drawsBefore(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}

}  // namespace

// Counted here and not in create(), so subclasses with their own create() and nodes whose init()
// fails are counted too.
Node::Node() { ++gLiveNodes; }

Node::~Node() {
    // Removed without cleanup and released: nothing may keep calling into a dead node.
    Director& director = Director::getInstance();
    director.getScheduler().unscheduleAllForTarget(this);
    director.getActionManager().removeAllActionsFromTarget(this);
    director.getEventDispatcher().removeEventListenersForTarget(this);
    // A child may outlive this node if something else retains it, so its parent pointer is cleared
    // before the reference is dropped. No exit or cleanup call is sent to the children from here.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    if (programState_) programState_->release();
    --gLiveNodes;
}

long Node::getLiveNodeCount() { return gLiveNodes.load(); }

// The reference that comes with new is given up on both paths: released at once when init() fails,
// which frees the node, or handed to the autorelease pool. The caller must retain or add the node
// to keep it.
Node* Node::create() {
    Node* node = new Node();
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    return autoreleased(node);
}

bool Node::init() { return true; }

// --- tree ---

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

// The shorter overloads fill in the child's current z and tag and end in the three-argument one,
// so a subclass that overrides that one sees these adds too. A null child is passed on so that it
// is logged there.
void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        ENGINE_LOGE("Node", "addChild: child is null; create it before adding it");
        return;
    }
    if (child->parent_) {
        ENGINE_LOGE("Node",
                    "addChild: the child already has a parent; remove it from that parent first "
                    "(removeFromParentAndCleanup(false)) to move it");
        return;
    }
    if (child == this) {
        ENGINE_LOGE("Node", "addChild: a node cannot be its own child");
        return;
    }
    // This is the parent's reference, given back in detachChild() or in the destructor.
    child->retain();
    child->tag_ = tag;
    insertChild(child, localZOrder);
    child->parent_ = this;
    // The child's displayed values may date from another parent or from none, so they are worked
    // out again before it enters. 255 and white are the neutral factors used when this node does
    // not cascade.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    // Comes after the parent link and the displayed values are set, so onEnter() can rely on both.
    // If this node is not running, the child enters later, with the parent's own onEnter().
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    child->localZOrder_ = z;
    child->orderOfArrival_ = ++gNextArrival;
    children_.push_back(child);
    reorderDirty_ = true;
}

// A null pointer or a node that is not a child here is ignored without a log.
void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(child, static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    // Keep the child alive through its own exit, whatever else it releases.
    child->retain();
    // Exit and cleanup run while the child is still linked, so its callbacks can still reach
    // getParent(). A parent that is not running sends no exit calls, as its children are not
    // running either.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->parent_ = nullptr;
    // The count stays above zero here because of the retain at the top; that extra reference is
    // the one handed to the autorelease pool below.
    child->release();  // the parent's reference
    // The caller's own stack (a callback in flight) keeps it past this point if it must.
    child->autorelease();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (!child) {
        ENGINE_LOGD("Node", "removeChildByTag: no child with tag %d", tag);
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), children_.size() - 1, cleanup);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    // Goes through the parent's virtual removeChild(), so a parent class that overrides it is
    // told. A node without a parent does nothing.
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) {
        ENGINE_LOGE("Node", "reorderChild: not a child of this node; add it first");
        return;
    }
    child->localZOrder_ = localZOrder;
    // A new arrival is given even if z is unchanged, which brings the child to the front of its
    // equals: with arrivals 1, 2, 3 at z 0, reordering the first to z 0 makes its arrival 4 and it
    // draws last.
    child->orderOfArrival_ = ++gNextArrival;
    reorderDirty_ = true;
}

void Node::setLocalZOrder(int z) {
    // With a parent the change must go through reorderChild(), or the list would not be marked for
    // sorting. Without one the value is just stored, and addChild(child) uses it later.
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

void Node::sortAllChildren() {
    if (!reorderDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), drawsBefore);
    reorderDirty_ = false;
}

// Sorts a copy with the same comparison as sortAllChildren() and leaves the dirty flag alone, so
// the node's own list is still sorted at the next visit.
std::vector<Node*> Node::getChildrenInDrawOrder() const {
    std::vector<Node*> ordered = children_;
    if (reorderDirty_) std::stable_sort(ordered.begin(), ordered.end(), drawsBefore);
    return ordered;
}

std::string Node::getClassName() const {
    // typeid on the dereferenced pointer gives the dynamic class, because Node has virtual
    // methods. If demangling fails, the mangled name is used.
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string full = (status == 0 && demangled) ? demangled : mangled;
    // __cxa_demangle allocates the buffer with malloc, so it is released with free, after the copy
    // into the string; free accepts null.
    std::free(demangled);
    // Drop the qualifiers of the outermost name ("engine::", "(anonymous namespace)::"), not
    // those inside template arguments.
    int depth = 0;
    std::size_t start = 0;
    // Only a "::" outside brackets moves the start: "engine::Sprite" finds one at index 6 and
    // starts at 8, giving "Sprite". Writing the bound as i + 1 keeps the look-ahead inside the
    // string and avoids an unsigned wrap when it is empty.
    for (std::size_t i = 0; i + 1 < full.size(); ++i) {
        const char c = full[i];
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (depth == 0 && c == ':' && full[i + 1] == ':')
            start = i + 2;
    }
    return full.substr(start);
}

// --- transform ---

void Node::markTransformDirty() {
    transformDirty_ = true;
    onTransformChanged();
}

void Node::setPosition(const Vec2& position) {
    // An unchanged value returns early, so the cached transform survives and onTransformChanged()
    // is not called.
    if (position == position_) return;
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchor == anchorPoint_) return;
    anchorPoint_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignore == ignoreAnchorForPosition_) return;
    ignoreAnchorForPosition_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (size == contentSize_) return;
    contentSize_ = size;
    // The size matters to the transform because the anchor is a fraction of it: anchor (0.5, 0.5)
    // on 768 x 1024 is the point (384, 512).
    markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

// The one-value and single-axis setters all end here, so the change test and the dirty mark are in
// one place.
void Node::setScale(float scaleX, float scaleY) {
    if (scaleX == scaleX_ && scaleY == scaleY_) return;
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
void Node::setScaleY(float scaleY) { setScale(scaleX_, scaleY); }

void Node::setRotation(float degrees) {
    // Both angles must match to skip: with X at 30 and Y at 0, setRotation(30) still has to change
    // Y.
    if (degrees == rotationX_ && degrees == rotationY_) return;
    rotationX_ = rotationY_ = degrees;
    markTransformDirty();
}

void Node::setRotationSkewX(float degrees) {
    if (degrees == rotationX_) return;
    rotationX_ = degrees;
    markTransformDirty();
}

void Node::setRotationSkewY(float degrees) {
    if (degrees == rotationY_) return;
    rotationY_ = degrees;
    markTransformDirty();
}

// The cache members are mutable so that a const read can refresh them. The returned reference is
// to the cache itself, so its contents change at the next rebuild; copy it to keep a value.
const AffineTransform& Node::getNodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    const Vec2 anchor = getAnchorPointInPoints();
    // Clockwise angles in a y-up space: a point on +x turns towards -y.
    const float rx = rotationX_ * kDegToRad;
    const float ry = rotationY_ * kDegToRad;
    AffineTransform t;
    // The first column (a, b) is where the x axis goes and uses the Y angle; the second (c, d) is
    // the y axis and uses the X angle. With both at 90 degrees and scale 1, (1, 0) goes to (0,
    // -1), a clockwise turn.
    t.a = std::cos(ry) * scaleX_;
    t.b = -std::sin(ry) * scaleX_;
    t.c = std::sin(rx) * scaleY_;
    t.d = std::cos(rx) * scaleY_;
    Vec2 origin = position_;
    // With the anchor ignored, position is the bottom left, so the anchor is added back to keep it
    // as the pivot. For a 768 x 1024 layer at the origin with anchor (0.5, 0.5) and scale y 0.85,
    // ty is 512 - 0.85 * 512 = 76.8, and y 512 stays at 512.
    if (ignoreAnchorForPosition_) origin += anchor;
    // translate(origin) * linear * translate(-anchor)
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor's transform is applied after what has been gathered so far, up to and
    // including the root. The product is not cached, so each call walks the whole chain.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().after(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- appearance ---

void Node::setVisible(bool visible) { visible_ = visible; }

void Node::setOpacity(uint8_t opacity) {
    if (opacity == opacity_) return;
    opacity_ = opacity;
    // The parent counts only if it cascades, and then with its displayed opacity, which already
    // holds its own ancestors' share.
    uint8_t parentOpacity = 255;
    if (parent_ && parent_->cascadeOpacity_) parentOpacity = parent_->displayedOpacity_;
    updateDisplayedOpacity(parentOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (enabled == cascadeOpacity_) return;
    cascadeOpacity_ = enabled;
    // Switching off must push 255 down, or the children would keep the dimming they had received.
    for (Node* child : children_) child->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed in int, at most 65025, and rounds down: 128 under a parent at 128
    // gives 16384 / 255 = 64.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    updateColor();
    // A node that does not cascade ends the walk here; its children do not depend on its opacity.
    if (cascadeOpacity_)
        for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(const Color3B& color) {
    if (color == color_) return;
    color_ = color;
    Color3B parentColor = Color3B::white();
    if (parent_ && parent_->cascadeColor_) parentColor = parent_->displayedColor_;
    updateDisplayedColor(parentColor);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (enabled == cascadeColor_) return;
    cascadeColor_ = enabled;
    for (Node* child : children_) child->updateDisplayedColor(enabled ? displayedColor_ : Color3B::white());
}

void Node::updateDisplayedColor(const Color3B& parent) {
    // Each channel is multiplied like the opacity, so white leaves the colour as it is and a zero
    // channel in the parent removes that channel.
    displayedColor_ =
        Color3B(static_cast<uint8_t>(color_.r * parent.r / 255), static_cast<uint8_t>(color_.g * parent.g / 255),
                static_cast<uint8_t>(color_.b * parent.b / 255));
    updateColor();
    if (cascadeColor_)
        for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setGLProgramState(GLProgramState* state) {
    if (state == programState_) return;
    // The new state is retained before the old one is released, in case the old one held the last
    // other reference to it.
    if (state) state->retain();
    if (programState_) programState_->release();
    programState_ = state;
}

// --- life cycle ---

void Node::onEnter() {
    // Set before the children enter, so a child added during the walk is entered by addChild() and
    // timers started meanwhile are not paused. That child is not in the snapshot, so it is not
    // entered twice.
    running_ = true;
    Director& director = Director::getInstance();
    director.getScheduler().resumeTarget(this);
    director.getActionManager().resumeTarget(this);
    // Children may be added or removed by an entering child: walk a retained snapshot.
    std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    for (auto& child : snapshot)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

// The parent test skips children that an earlier sibling's callback has removed. Overrides of
// these life-cycle methods must call the base version, or their subtree is not told.
void Node::onEnterTransitionDidFinish() {
    std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    for (auto& child : snapshot)
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    for (auto& child : snapshot)
        if (child->parent_ == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    // Children exit before this node pauses and while it still counts as running, so a child
    // removed from within an exit callback is still sent its exit calls.
    for (auto& child : snapshot)
        if (child->parent_ == this && child->running_) child->onExit();
    Director& director = Director::getInstance();
    director.getScheduler().pauseTarget(this);
    director.getActionManager().pauseTarget(this);
    running_ = false;
}

// Stops the subtree's work but leaves it linked: children stay attached and retained. Not tied to
// running, so it also reaches subtrees that never entered.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance().getEventDispatcher().removeEventListenersForTarget(this);
    std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    for (auto& child : snapshot) child->cleanup();
}

// --- timers ---

void Node::scheduleUpdate() { Director::getInstance().getScheduler().scheduleUpdate(this, !running_); }

void Node::unscheduleUpdate() { Director::getInstance().getScheduler().unscheduleUpdate(this); }

void Node::scheduleSelector(ScheduleSelector selector, float interval, unsigned repeat, float delay) {
    // The last argument registers the timer paused if the node is not running; onEnter() resumes
    // it. Timers can therefore be set up in init().
    Director::getInstance().getScheduler().schedule(this, selector, interval, repeat, delay, !running_);
}

void Node::unscheduleSelector(ScheduleSelector selector) {
    Director::getInstance().getScheduler().unschedule(this, selector);
}

bool Node::isSelectorScheduled(ScheduleSelector selector) const {
    return Director::getInstance().getScheduler().isScheduled(this, selector);
}

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    Director::getInstance().getScheduler().schedule(this, std::move(callback), key, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay) {
    // Interval 0 and repeat 0 make it fire a single time, after the delay.
    schedule(std::move(callback), key, 0.f, 0, delay);
}

void Node::unschedule(const std::string& key) { Director::getInstance().getScheduler().unschedule(this, key); }

void Node::unscheduleAllCallbacks() { Director::getInstance().getScheduler().unscheduleAllForTarget(this); }

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!action) {
        ENGINE_LOGE("Node", "runAction: action is null");
        return nullptr;
    }
    // An action given to a node that is not running waits, paused, until onEnter() resumes the
    // node.
    Director::getInstance().getActionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { Director::getInstance().getActionManager().removeAllActionsFromTarget(this); }

// Passes no target, unlike the removal by tag below, which is limited to this node's actions.
void Node::stopAction(Action* action) { Director::getInstance().getActionManager().removeAction(action); }

void Node::stopActionByTag(int tag) { Director::getInstance().getActionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance().getActionManager().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// --- drawing ---

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    // Returns before sorting, so a hidden node's children keep their pending order until it is
    // shown or sorted by other means.
    if (!visible_) return;
    const AffineTransform world = parentTransform.after(getNodeToParentTransform());
    // An axis scaled to nothing flattens the subtree to a line or a point, which fills no pixel:
    // it is walked as a frame nobody sees is, so that its order is kept as drawing keeps it.
    if (renderer && renderer->getSavings().leaveOutSubtreesWithoutArea &&
        ((world.a == 0.f && world.b == 0.f) || (world.c == 0.f && world.d == 0.f)))
        renderer = nullptr;
    sortAllChildren();
    // A child's visit may remove siblings: walk a retained snapshot.
    std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    std::size_t i = 0;
    // Relies on the snapshot being in ascending z: with z -2, -1, 0, 5 it stops at index 2, the
    // node draws itself, and the second loop goes on from there with 0 and 5.
    for (; i < snapshot.size() && snapshot[i]->localZOrder_ < 0; ++i) snapshot[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < snapshot.size(); ++i) snapshot[i]->visit(renderer, world);
}

}  // namespace engine
