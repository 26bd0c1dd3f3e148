// Stub until the action manager lands: actions are dropped.
#include "engine/actions/ActionManager.h"

namespace engine {
struct ActionManager::Impl {};
ActionManager::ActionManager() : impl_(new Impl()) {}
ActionManager::~ActionManager() = default;
void ActionManager::addAction(Action*, Node*, bool) {}
void ActionManager::removeAction(Action*) {}
void ActionManager::removeActionByTag(int, Node*) {}
void ActionManager::removeAllActionsFromTarget(Node*) {}
void ActionManager::removeAllActions() {}
Action* ActionManager::getActionByTag(int, const Node*) const { return nullptr; }
std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node*) const { return 0; }
void ActionManager::pauseTarget(Node*) {}
void ActionManager::resumeTarget(Node*) {}
void ActionManager::update(float) {}
}  // namespace engine
