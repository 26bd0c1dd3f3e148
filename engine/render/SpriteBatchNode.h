#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

// A node whose children are sprites showing its one texture, so that they draw as one run of
// quads. The renderer already batches neighbouring quads that share a texture, program and blend,
// so the batch draws its children as any node does; what it adds is the shared texture and the
// rule that only sprites of that texture join it.
//
// - The capacity is a starting size for the child list, not a limit.
// - Adding a child that is not a sprite of the batch's texture logs how to fix it and does nothing.
//
// Ownership: retains its texture; children are owned as by any node.
class SpriteBatchNode : public Node {
public:
    // The texture of a picture file (a missing picture gives the cache's placeholder, logged by
    // the cache). Never null.
    static SpriteBatchNode* create(const std::string& file, std::size_t capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, std::size_t capacity = kDefaultCapacity);

    Texture2D* getTexture() const { return texture_.get(); }
    std::size_t getCapacity() const { return capacity_; }

    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;

    static constexpr std::size_t kDefaultCapacity = 29;

protected:
    SpriteBatchNode() = default;
    bool initWithTexture(Texture2D* texture, std::size_t capacity);

private:
    RefPtr<Texture2D> texture_;
    std::size_t capacity_ = 0;
};

}  // namespace engine
