#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// The base of every listener: what kind of events it takes and where the dispatcher keeps it.
//
// A listener is registered once, either with a node (scene-graph priority: the node drawn in
// front asks first; paused while the node is not running) or with a fixed priority. The
// dispatcher retains a registered listener until it is removed; a node's cleanup and destructor
// remove its listeners. The node is not retained by its listener.
class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard, Acceleration };

    Type getType() const { return type_; }
    // The node given with scene-graph priority, or null. Non-owning.
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;

    Type type_;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    bool registered_ = false;
};

}  // namespace engine
