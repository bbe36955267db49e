#pragma once

#include <string>

#include "platform/engine/scene/Node.h"

namespace g2d {

class Texture2D;

// A parent whose sprite children all share its texture, so they can be drawn in one go.
class SpriteBatchNode : public Node {
  public:
    static SpriteBatchNode* create(const std::string& file, unsigned int capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned int capacity = 29);
    ~SpriteBatchNode() override;

    // Only sprites of the batch's texture are taken; anything else is refused with a log line.
    void addChild(Node* child) override;
    void addChild(Node* child, int zOrder) override;
    void addChild(Node* child, int zOrder, int tag) override;

    Texture2D* getTexture() const { return texture_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

  private:
    SpriteBatchNode() = default;
    bool accepts(Node* child) const;

    Texture2D* texture_ = nullptr;
    BlendFunc blendFunc_;
};

}  // namespace g2d
