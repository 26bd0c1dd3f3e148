#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class GLProgramState;
class Renderer;
class Node;

// Identity of a member-function timer: the (node, callback) pair keys the scheduler's entries.
using ScheduleSelector = void (Node::*)(float);
// A repeat count that never runs out.
constexpr unsigned kRepeatForever = 0xFFFFFFFEu;

// The scene-graph node.
//
// Ownership: a parent retains its children and releases them when they are removed; `create()`
// returns an autoreleased node, so one that is never added is freed at the end of the frame.
// Raw pointers returned by getters (children, parent) never own.
//
// Transform (parent space <- node space), applied right to left:
//   translate(position [+ anchorInPoints when the anchor is ignored for position])
//   * rotate(rotationSkewX/Y, degrees clockwise) * scale(scaleX, scaleY) * translate(-anchorInPoints)
// Layers and scenes ignore the anchor for position (position is their bottom left) but still
// scale and turn about their anchor, so a full-window layer squeezed to scale y 0.85 shrinks
// about y 512.
//
// Draw order: children sorted stably by local z, then by order of arrival (adding a child or
// changing its z gives it a new, later arrival); children with negative z draw before the node's
// own picture. An invisible node skips its subtree, and so does one whose world transform has no
// area (DrawSavings::leaveOutSubtreesWithoutArea), though its children are sorted all the same:
// nothing but pixels depends on a node being drawn.
//
// Life cycle: a node "runs" between onEnter and onExit. Its timers, actions and listeners are
// paused while it is not running; adding a child to a running node enters the child at once.
// cleanup() stops the node's actions and timers and removes its listeners, recursively.
class Node : public Ref {
public:
    static Node* create();
    virtual bool init();

    // --- tree ---
    // Adding a node that already has a parent logs how to fix it and does nothing.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    // Removal keeps the child alive until the current callback returns (the caller's stack
    // retains what the dispatcher, scheduler or action manager is calling into).
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    // The first child (in arrival order) with the tag, or null.
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // Changes the child's z and gives it a new arrival (it draws last among equal z).
    virtual void reorderChild(Node* child, int localZOrder);
    // Sorts children by (z, arrival) if anything changed since the last sort.
    void sortAllChildren();
    // The children as visit() draws them (back first), without reordering the node's own list:
    // input that hits what is drawn in front must rank nodes exactly as drawing does.
    std::vector<Node*> getChildrenInDrawOrder() const;

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    // The node's dynamic class without namespaces ("SplashActivity", "Sprite"), for traces and
    // test messages.
    std::string getClassName() const;
    void setName(const std::string& name) { name_ = name; }
    int getLocalZOrder() const { return localZOrder_; }
    void setLocalZOrder(int z);
    unsigned getOrderOfArrival() const { return orderOfArrival_; }

    // --- transform ---
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    // Normalised (0..1 of the content size; values outside are allowed).
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    // Negative scales mirror.
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The X scale; meaningful as "the" scale only while both are equal.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise. setRotation sets both skew angles; getRotation reads the X one.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotationX_; }
    virtual void setRotationSkewX(float degrees);
    virtual void setRotationSkewY(float degrees);
    float getRotationSkewX() const { return rotationX_; }
    float getRotationSkewY() const { return rotationY_; }

    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor point instead of the bottom left.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The content rectangle under the node-to-parent transform, as an axis-aligned box in the
    // parent's space.
    virtual Rect getBoundingBox() const;

    // --- appearance ---
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }

    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    // Opacity reaches the children only from a node whose cascade flag is set.
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // A per-node shader program with its uniforms (retained); null means the renderer's default.
    void setGLProgramState(GLProgramState* state);
    GLProgramState* getGLProgramState() const { return programState_; }

    // --- life cycle ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- timers ---
    // Per-frame update: calls update(dt) every frame while the node runs.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}

    // Member-function timers. Scheduling one that is already pending on this node changes only
    // its repeat interval; its first delay stands and no second timer is added. The callback
    // fires first after `delay` (or after one interval when delay is 0 and the timer repeats;
    // a one-shot with delay 0 fires at the next frame), then `repeat` more times.
    template <class T>
    void schedule(void (T::*callback)(float), float interval = 0.f, unsigned repeat = kRepeatForever,
                  float delay = 0.f) {
        scheduleSelector(static_cast<ScheduleSelector>(callback), interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*callback)(float), float delay) {
        scheduleSelector(static_cast<ScheduleSelector>(callback), 0.f, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*callback)(float)) {
        unscheduleSelector(static_cast<ScheduleSelector>(callback));
    }
    template <class T>
    bool isScheduled(void (T::*callback)(float)) const {
        return isSelectorScheduled(static_cast<ScheduleSelector>(callback));
    }
    // Function timers keyed by (node, key), with the same rules.
    void schedule(std::function<void(float)> callback, const std::string& key, float interval, unsigned repeat,
                  float delay);
    void scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    // Every timer and the per-frame update of this node (not of its children).
    void unscheduleAllCallbacks();

    void scheduleSelector(ScheduleSelector selector, float interval, unsigned repeat, float delay);
    void unscheduleSelector(ScheduleSelector selector);
    bool isSelectorScheduled(ScheduleSelector selector) const;

    // --- actions ---
    // The node retains nothing itself: the action manager retains the action until it ends.
    // Returns the action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    // Actions running or waiting on this node (the game's "busy" test).
    std::size_t getNumberOfRunningActions() const;

    // --- drawing ---
    // Visits the subtree: sorts, draws negative-z children, itself, then the rest. With a null
    // renderer it walks the subtree the same way (sorting as drawing sorts) and draws nothing:
    // a frame nobody will see leaves the tree as a drawn one does.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform);
    // Draws this node's own picture with its world transform. Plain nodes draw nothing; a null
    // renderer draws nothing.
    virtual void draw(Renderer* renderer, const AffineTransform& worldTransform) {}

    // Nodes alive in the process (for leak checks: a replaced scene must bring it back).
    static long getLiveNodeCount();

protected:
    Node();
    ~Node() override;

    // Called when the displayed opacity or colour changed (sprites refresh their vertices).
    virtual void updateColor() {}
    // Called when the node-to-parent transform changed.
    virtual void onTransformChanged() {}
    void markTransformDirty();

    bool transformDirty() const { return transformDirty_; }

private:
    void insertChild(Node* child, int z);
    void detachChild(Node* child, std::size_t index, bool cleanup);

    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    int tag_ = -1;
    std::string name_;
    int localZOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    bool reorderDirty_ = false;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotationX_ = 0.f, rotationY_ = 0.f;
    bool ignoreAnchorForPosition_ = false;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    bool visible_ = true;
    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;
    GLProgramState* programState_ = nullptr;

    bool running_ = false;
};

// Tag used by nodes that were given none.
constexpr int kInvalidTag = -1;

}  // namespace engine
