#pragma once

#include <cstddef>
#include <memory>

namespace engine {

class Action;
class Node;

// Runs actions on their targets, in the order they were added per target. Retains each action
// until it is done or removed. Actions may add and remove actions (their own included) and
// nodes while they run: the manager retains the action and its target for the step and sweeps
// removed entries afterwards.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();

    // Starts the action on the target at once (startWithTarget). An action already running on
    // another target is a misuse: it is logged and ignored.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Steps every running action of every unpaused target by dt seconds.
    void update(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
