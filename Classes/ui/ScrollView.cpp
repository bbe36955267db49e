/*
 * Lays out a list's scroll bar and moves its thumb by two numbers from the owner: the contents
 * height and the top of the first row. initWithBgTop comes first; it makes the six pictures
 * children and places track and thumb. Afterwards the owner sets both numbers and calls
 * updateBarPosition, since the setters alone move nothing. Fades and opacity changes go to all six
 * pictures.
 */
#include "ui/ScrollView.h"

#include <algorithm>

#include "platform/engine/actions/FadeTo.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/sprite/Sprite.h"

namespace vu {

namespace {

float heightOf(const g2d::Node* node) {
    return node->getContentSize().height;
}

}  // namespace

ScrollView* ScrollView::create() {
    auto* bar = new ScrollView();
    if (!bar->init()) {
        delete bar;
        return nullptr;
    }
    return g2d::autoreleased(bar);
}

ScrollView::~ScrollView() = default;

bool ScrollView::initWithBgTop(g2d::Sprite* trackTop, g2d::Sprite* trackBottom, g2d::Sprite* trackMiddle,
                               g2d::Sprite* thumbTop, g2d::Sprite* thumbBottom, g2d::Sprite* thumbMiddle,
                               const g2d::Point& point, float barHeight, float viewHeight) {
    // Checked before anything is stored, so after a refusal the picture members stay null and the
    // null checks further down still hold.
    for (g2d::Sprite* image : {trackTop, trackBottom, trackMiddle, thumbTop, thumbBottom, thumbMiddle}) {
        if (image == nullptr) return false;
    }
    trackTop_ = trackTop;
    trackBottom_ = trackBottom;
    trackMiddle_ = trackMiddle;
    thumbTop_ = thumbTop;
    thumbBottom_ = thumbBottom;
    thumbMiddle_ = thumbMiddle;
    barHeight_ = barHeight;
    viewHeight_ = viewHeight;
    setAnchorPoint(g2d::Vec2(0, 0));
    setPosition(point);
    for (g2d::Sprite* image : {trackTop, trackBottom, trackMiddle, thumbTop, thumbBottom, thumbMiddle}) {
        addChild(image);
    }
    layOutTrack();
    layOutThumb();
    // The stretched thumb middle is the whole visible bar.
    for (g2d::Sprite* image : {trackTop, trackBottom, trackMiddle, thumbTop, thumbBottom})
        image->setVisible(false);
    return true;
}

void ScrollView::layOutTrack() {
    for (g2d::Sprite* image : {trackTop_, trackBottom_, trackMiddle_}) {
        image->setAnchorPoint(g2d::Vec2(0, 0));
    }
    // The track overhangs the bar equally at both ends. With a bar of 100, a thumb top of 4 and
    // track ends of 6, the top sits at 96, the bottom at -2, and the middle is stretched from 4 to
    // 96.
    const float topY = barHeight_ - heightOf(thumbTop_);
    const float bottomY = -(heightOf(trackTop_) - heightOf(thumbTop_));
    trackTop_->setPosition(g2d::Point(0, topY));
    trackBottom_->setPosition(g2d::Point(0, bottomY));
    const float middleY = bottomY + heightOf(trackBottom_);
    trackMiddle_->setPosition(g2d::Point(0, middleY));
    // An empty picture has no height to divide by, so it keeps its scale.
    if (heightOf(trackMiddle_) > 0) trackMiddle_->setScaleY((topY - middleY) / heightOf(trackMiddle_));
}

void ScrollView::layOutThumb() {
    const float x = trackTop_->getContentSize().width / 2;
    for (g2d::Sprite* image : {thumbTop_, thumbBottom_, thumbMiddle_}) {
        // Anchored at the bottom centre, so stretching the middle grows it upwards from its y.
        image->setAnchorPoint(g2d::Vec2(0.5f, 0));
        image->setPositionX(x);
    }
    updateBarPosition();
}

void ScrollView::updateBarPosition() {
    if (thumbMiddle_ == nullptr) return;
    const float bar = barHeight_;
    const float topHeight = heightOf(thumbTop_);
    const float bottomHeight = heightOf(thumbBottom_);
    // An empty list has no contents to measure the thumb against: it fills the bar.
    const bool hasContents = contentsHeight_ > 0;
    const float ratio = hasContents ? std::min(viewHeight_ / contentsHeight_, 1.0f) : 1.0f;
    // Zero while the first row's top meets the view's top, growing as the list scrolls down. With
    // view and bar 100, contents 400 and thumb ends of 5, the middle spans 80 to 95 at the start;
    // at the end the position is 400, the offset 75, and the span 5 to 20.
    const float offset = hasContents ? (contentsPos_ - viewHeight_) / contentsHeight_ * bar : 0.0f;

    // The inner max keeps the upper limit from falling below the lower one on a very short bar,
    // which std::clamp does not allow.
    const float topY =
        std::clamp(bar - topHeight - offset, bottomHeight, std::max(bottomHeight, bar - topHeight));
    const float bottomMax = std::max(0.0f, bar - topHeight - bottomHeight);
    const float bottomY = std::clamp(bar - bar * ratio - offset, 0.0f, bottomMax);
    thumbTop_->setPositionY(topY);
    thumbBottom_->setPositionY(bottomY);

    const float middleY = bottomY + bottomHeight;
    thumbMiddle_->setPositionY(middleY);
    const float contentScale = g2d::Director::getInstance()->getContentScaleFactor();
    // The gap is used directly as a scale, so it suits a middle picture one pixel tall. The
    // minimum also covers ends that meet or cross, where the gap is zero or negative.
    thumbMiddle_->setScaleY(std::max((topY - middleY) * contentScale, kMinThumbScale));
}

void ScrollView::fadeIn() {
    fadeAllTo(kFadeInSeconds, 255);
}

void ScrollView::fadeOut() {
    fadeAllTo(kFadeOutSeconds, 0);
}

void ScrollView::fadeAllTo(float seconds, uint8_t opacity) {
    if (thumbMiddle_ == nullptr) return;
    // A fade still running on the visible piece would compete with the new one for its opacity.
    thumbMiddle_->stopAllActions();
    for (g2d::Sprite* image :
         {trackTop_, trackBottom_, trackMiddle_, thumbTop_, thumbBottom_, thumbMiddle_}) {
        image->runAction(g2d::FadeTo::create(seconds, opacity));
    }
}

void ScrollView::setOpacity(uint8_t opacity) {
    g2d::Layer::setOpacity(opacity);
    for (g2d::Sprite* image :
         {trackTop_, trackBottom_, trackMiddle_, thumbTop_, thumbBottom_, thumbMiddle_}) {
        if (image) image->setOpacity(opacity);
    }
}

}  // namespace vu
