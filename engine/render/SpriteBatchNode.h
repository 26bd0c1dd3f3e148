#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

// A node whose children are sprites that all show its texture (foam bubbles, water drops).
//
// The children are ordinary sprites drawn by the ordinary visit, in the ordinary z and arrival
// order: the renderer batches consecutive quads of one texture, program and blend by itself, so
// a batch of sprites that differ only in position, scale, rotation, colour and opacity goes to GL
// in one draw call without any bookkeeping here.
//
// - The capacity given at creation is a starting size, kept as a hint (the child list grows as
//   it needs to); it is not a limit: any number of sprites may be added.
// - Adding a child that is not a sprite, or a sprite showing another texture, logs a line saying
//   how to fix it and does nothing (the node stays out of the batch).
// - A picture that cannot be loaded gives the placeholder texture (logged by the texture cache);
//   sprites made with getTexture() then share the placeholder.
//
// Ownership: create() returns an autoreleased node; it retains its texture; as every parent, it
// retains its children. getTexture() does not hand out a reference.
class SpriteBatchNode : public Node {
public:
    static constexpr unsigned kDefaultCapacity = 29;

    static SpriteBatchNode* create(const std::string& file, unsigned capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = kDefaultCapacity);

    Texture2D* getTexture() const { return texture_.get(); }
    unsigned getCapacity() const { return capacity_; }

    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;

protected:
    SpriteBatchNode() = default;
    bool initWithTexture(Texture2D* texture, unsigned capacity);

private:
    RefPtr<Texture2D> texture_;
    unsigned capacity_ = kDefaultCapacity;
};

}  // namespace engine
