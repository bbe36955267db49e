#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/base/Forward.h"
#include "platform/engine/layer/Layer.h"

namespace KRV {

// An integer drawn from digit pictures of the sprite-frame cache, right to left with a fixed
// letter space, optional leading zeros and an optional sign picture. The label's position marks
// the point at labelAnchor of the digit row's box.
class GxLabelNumber : public g2d::Layer {
  public:
    static constexpr int kMaxDigits = 13;
    static constexpr std::size_t kMaxFormatLength = 63;

    // format names the digit frames with one %d ("num_stat_%d.png"); the sign frames use the same
    // format with "minus" and "plus" in place of the number.
    static GxLabelNumber* createWithSpriteFrameNameFormat(const std::string& format, float letterSpace,
                                                          bool allowMinus, bool allowPlus, int minDigits);

    // Shows the value; beyond 13 digits the lowest 13 are shown.
    void setNumber(std::int64_t number);
    std::int64_t getNumber() const { return number_; }

    // Keeps the layer's own anchor at (0, 0) and lays the number out around the given one.
    void setAnchorPoint(const g2d::Vec2& anchor) override;
    const g2d::Vec2& getLabelAnchor() const { return labelAnchor_; }
    void setColor(const g2d::Color3B& colour) override;

    const std::vector<g2d::Sprite*>& getDigitSprites() const { return digitSprites_; }

  protected:
    GxLabelNumber() = default;

  private:
    bool initWithFormat(const std::string& format, float letterSpace, bool allowMinus, bool allowPlus,
                        int minDigits);
    g2d::SpriteFrame* signFrame(const std::string& format, const char* sign) const;
    void addSprite(g2d::SpriteFrame* frame);
    void layout();
    std::vector<int> digitsToShow(std::uint64_t value) const;
    g2d::SpriteFrame* signToShow() const;

    std::array<g2d::SpriteFrame*, 10> digitFrames_{};  // held by the frame cache
    g2d::SpriteFrame* minusFrame_ = nullptr;
    g2d::SpriteFrame* plusFrame_ = nullptr;
    std::vector<g2d::Sprite*> digitSprites_;  // children: the digits, then the sign sprites
    float letterSpace_ = 0;
    int minDigits_ = 0;
    std::int64_t number_ = 0;
    bool allowMinus_ = false;
    bool allowPlus_ = false;
    g2d::Vec2 labelAnchor_{0.5f, 0.5f};
};

}  // namespace KRV
