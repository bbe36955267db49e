#pragma once

#include "platform/engine/layer/Layer.h"

namespace g2d {

// A layer filled with one colour; colour and opacity are the node's own.
class LayerColor : public Layer {
  public:
    // Transparent black, window-sized.
    static LayerColor* create();
    // Window-sized.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    Color4B getColor4B() const;

    void setBlendFunc(const BlendFunc& blendFunc) { blendFunc_ = blendFunc; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

  protected:
    LayerColor() = default;

  private:
    BlendFunc blendFunc_ = BlendFunc::normal();
};

}  // namespace g2d
