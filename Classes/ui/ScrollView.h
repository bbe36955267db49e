#pragma once

#include "platform/engine/base/Forward.h"
#include "platform/engine/layer/Layer.h"

namespace vu {

// The thin scroll bar of a TableView: a track and a thumb, each drawn as top, bottom and middle
// pictures. Only the stretched thumb middle is shown; it fades in while the list moves.
class ScrollView : public g2d::Layer {
  public:
    static constexpr float kFadeInSeconds = 0.3f;
    static constexpr float kFadeOutSeconds = 0.5f;
    static constexpr float kMinThumbScale = 5;

    static ScrollView* create();
    ~ScrollView() override;

    bool initWithBgTop(g2d::Sprite* trackTop, g2d::Sprite* trackBottom, g2d::Sprite* trackMiddle,
                       g2d::Sprite* thumbTop, g2d::Sprite* thumbBottom, g2d::Sprite* thumbMiddle,
                       const g2d::Point& point, float barHeight, float viewHeight);

    void setContentsHeight(float height) { contentsHeight_ = height; }
    float getContentsHeight() const { return contentsHeight_; }
    // Top edge of the first row, in list coordinates.
    void setContentsPos(float pos) { contentsPos_ = pos; }
    float getContentsPos() const { return contentsPos_; }
    // Moves and stretches the thumb for the current contents height and position.
    void updateBarPosition();

    void fadeIn();
    void fadeOut();
    // All six pictures.
    void setOpacity(uint8_t opacity) override;

    g2d::Sprite* getThumbTop() const { return thumbTop_; }
    g2d::Sprite* getThumbBottom() const { return thumbBottom_; }
    g2d::Sprite* getThumbMiddle() const { return thumbMiddle_; }

  protected:
    ScrollView() = default;

  private:
    void layOutTrack();
    void layOutThumb();
    void fadeAllTo(float seconds, uint8_t opacity);

    g2d::Sprite* trackTop_ = nullptr;
    g2d::Sprite* trackBottom_ = nullptr;
    g2d::Sprite* trackMiddle_ = nullptr;
    g2d::Sprite* thumbTop_ = nullptr;
    g2d::Sprite* thumbBottom_ = nullptr;
    g2d::Sprite* thumbMiddle_ = nullptr;
    float barHeight_ = 0;
    float viewHeight_ = 0;
    float contentsHeight_ = 0;
    float contentsPos_ = 0;
};

}  // namespace vu
