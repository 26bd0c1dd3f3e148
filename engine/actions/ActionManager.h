#pragma once

#include <cstddef>
#include <memory>

namespace engine {

class Action;
class Node;

// Runs actions on their targets: targets in the order they first got an action, and each
// target's actions in the order they were added.
//
// Ownership: retains each action until it is done or removed. Targets are not retained between
// frames (a node's destructor removes its actions); during a target's step the manager retains
// it, so an action's callback may remove its own node from the tree.
//
// Re-entrancy: actions may add and remove actions (their own included) and nodes while they
// run. A removed action is stopped at once and its slot is swept after the update. An action
// added during update() starts at once (startWithTarget) but is first stepped at the next
// update, so that it counts time from the frame after the one that added it.
//
// Pausing is per target: a paused target keeps its actions but is not stepped. A node pauses
// its target when it exits and resumes it when it enters; `paused` in addAction applies when
// the target has no actions yet, otherwise the target's current state holds.
//
// Stop: actions that end, and actions removed from a live node, get stop(). A node being
// destroyed (its reference count has reached 0) has its actions dropped without stop(), since
// nothing may call into a dying node.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target at once (startWithTarget). Null arguments, and an action
    // that is already running (on this or another target), are misuses: logged and ignored.
    void addAction(Action* action, Node* target, bool paused);
    // Removes the action from its target, wherever it runs; unknown actions are ignored.
    void removeAction(Action* action);
    // Removes the target's first action (in order of addition) with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    // The target's first action with the tag, or null; not owning.
    Action* getActionByTag(int tag, const Node* target) const;
    // Actions of the target that have not ended or been removed, paused ones included (the
    // game's "busy" test).
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every action of every unpaused target by dt seconds; ended actions get stop() and
    // are released.
    void update(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
