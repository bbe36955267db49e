/*
 * Builds a layer whose fill lives in the node's own colour and opacity, with no separate copy
 * here. Creation without a size takes the window's, and the init variants all end in the one that
 * takes colour, width and height. That one is virtual, so a subclass overriding it catches them
 * all.
 */
#include "platform/engine/layer/LayerColor.h"

namespace g2d {

namespace {

// Takes ownership of the new layer: deleted on failure, autoreleased on success.
LayerColor* makeLayerColor(LayerColor* layer, bool ok) {
    if (!ok) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

}  // namespace

LayerColor* LayerColor::create() {
    auto* layer = new LayerColor();
    return makeLayerColor(layer, layer->init());
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    return makeLayerColor(layer, layer->initWithColor(color));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    return makeLayerColor(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::init() {
    // Alpha 0 keeps the layer invisible until it is given an opacity.
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size window = windowSize();
    return initWithColor(color, window.width, window.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call matters: a plain init() would dispatch back to LayerColor::init() and
    // recurse without end.
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Must follow Layer::init(), which sets the window size.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) {
    setContentSize(Size(width, getContentSize().height));
}
void LayerColor::changeHeight(float height) {
    setContentSize(Size(getContentSize().width, height));
}
void LayerColor::changeWidthAndHeight(float width, float height) {
    setContentSize(Size(width, height));
}

// Put together on each call, so it reflects later changes of colour or opacity.
Color4B LayerColor::getColor4B() const {
    const Color3B& c = getColor();
    return Color4B(c.r, c.g, c.b, getOpacity());
}

}  // namespace g2d
