#pragma once

namespace engine {

class Node;

// What a listener's callback gets besides the touch, key or acceleration: the kind of event,
// the node the called listener is attached to, and a way to stop the event reaching the
// listeners after this one.
//
// Ownership: the dispatcher owns the event for the length of one dispatch; do not keep it.
class Event {
public:
    enum class Type { Touch, Keyboard, Acceleration };

    explicit Event(Type type) : type_(type) {}

    Type getType() const { return type_; }
    // The node of the listener being called (null for a fixed-priority listener).
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }
    // No listener after the current one gets this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    Type type_;
    Node* currentTarget_ = nullptr;
    bool stopped_ = false;
};

}  // namespace engine
