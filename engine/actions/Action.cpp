// Minimal base until the action kinds land.
#include "engine/actions/Action.h"

namespace engine {
bool Action::isDone() const { return true; }
void Action::startWithTarget(Node* target) { originalTarget_ = target_ = target; }
void Action::stop() { target_ = nullptr; }
void Action::step(float) {}
void Action::update(float) {}
}  // namespace engine
