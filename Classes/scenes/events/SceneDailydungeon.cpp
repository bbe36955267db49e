/*
 * Turns reward kinds and values into text through RewardKinds, and lays out one or two rewards on
 * a layer, starting at its origin so that a caller need only position the layer.
 */
#include "scenes/events/SceneDailydungeon.h"

#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/events/RewardKinds.h"
#include "ui/VuLayout.h"
#include "ui/VuNodes.h"

namespace KRV {

std::string SceneDailydungeon::getRewardString(int kind, int value) {
    return RewardKinds::rewardText(kind, value);
}

std::string SceneDailydungeon::getRewardCard(int code) {
    return RewardKinds::gradeText(code, RewardKinds::GradeForm::Short);
}

g2d::Layer* SceneDailydungeon::getRewardLayer(int firstKind, int firstValue, int secondKind, int secondValue,
                                              float fontSize, const g2d::Color3B& colour) {
    g2d::Layer* layer = g2d::Layer::create();
    float x = 0;
    if (firstKind == 5) {
        g2d::Sprite* gem =
            vu::addSpriteFrame(layer, "icon_gem.png", g2d::Point(0, 0), 0, vu::kAlignLeft | vu::kAlignMiddle);
        gem->setScale(kGemScale);
        // getContentSize ignores the scale, so it is applied by hand: a picture 40 wide puts the
        // text at 40 * 0.5 + 2 = 22.
        x = gem->getContentSize().width * kGemScale + kGemGap;
    }
    std::string text = getRewardString(firstKind, firstValue);
    // A second reward of kind 5 gets text only, without a picture.
    if (secondKind != 0) text += " + " + getRewardString(secondKind, secondValue);
    vu::addLabel(layer, text, nullptr, fontSize, colour, g2d::Point(x, 0), 0,
                 vu::kAlignLeft | vu::kAlignMiddle);
    return layer;
}

}  // namespace KRV
