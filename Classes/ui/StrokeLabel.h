#pragma once

#include <string>
#include <vector>

#include "platform/engine/base/Forward.h"
#include "platform/engine/sprite/Sprite.h"

namespace vu {

// A text with a one-colour outline, made of plain labels: copies in the outline colour shifted by
// up to the outline width around the centre, under the text itself.
class StrokeLabel : public g2d::Sprite {
  public:
    static StrokeLabel* create(const std::string& text, const std::string& font, float size,
                               const g2d::Color3B& outlineColour, const g2d::Color3B& textColour, int width);
    static StrokeLabel* create(g2d::Node* parent, const std::string& text, const std::string& font,
                               float size, const g2d::Color3B& outlineColour, const g2d::Color3B& textColour,
                               int width, const g2d::Point& point, int z, int flags);

    // Every copy gets the text; positions and the label's size stay as they were.
    void setString(const std::string& text);

    g2d::LabelTTF* getTextLabel() const { return textLabel_; }
    const std::vector<g2d::LabelTTF*>& getOutlineLabels() const { return outlineLabels_; }

  protected:
    StrokeLabel() = default;

  private:
    bool initWithText(const std::string& text, const std::string& font, float size,
                      const g2d::Color3B& outlineColour, const g2d::Color3B& textColour, int width);
    static std::vector<g2d::Vec2> outlineOffsets(int width);
    g2d::LabelTTF* addCopy(const std::string& text, const std::string& font, float size,
                           const g2d::Color3B& colour, const g2d::Point& point, int z);

    g2d::LabelTTF* textLabel_ = nullptr;         // a child
    std::vector<g2d::LabelTTF*> outlineLabels_;  // children
};

}  // namespace vu
