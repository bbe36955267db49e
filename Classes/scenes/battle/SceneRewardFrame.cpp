// The frame every reveal of the reward screen shares: background, lightning, glow and ring, the
// picture, fireworks, the title with its flash, the sliding name line and the bottom pictures.
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/particle/ParticleSystemQuad.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/battle/SceneRewardActions.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuNodes.h"

namespace KRV {

using namespace rewardparts;

namespace {

// Builds the scenery around a reward from a Look, either as a timed entrance or, when not
// animated, directly in its final state. addFrame() adds the nodes from back to front and gives
// the moving ones their own delayed actions, so the parts keep step only through matching start
// times. The reveal then adds its own strip or plates and passes them to slideIn(), which can also
// carry the call that ends the step. addBottom() stands apart because the intro uses it too.
constexpr std::uint8_t kShade = 168;
constexpr float kBackgroundScale = 1.7f;
constexpr float kPictureRise = 10;
// Tied to the two moves in addFrame(): 180 - 190 + 10 = 0 brings the name back to its place, so a
// new value here needs a matching first move.
constexpr float kNameSlide = 180;
constexpr float kUseInfoSize = 12;
constexpr float kUseInfoBelow = 90;

g2d::Sprite* frameSprite(g2d::Node* parent, const std::string& frame, const g2d::Point& at, int flags) {
    return vu::addSpriteFrame(parent, frame, at, 0, flags);
}

void addLightning(g2d::Node* parent) {
    const char* frames[] = {"lightning_a0.png", "lightning_a1.png"};
    // The bolts flash one after the other, at 0.1 s and 0.2 s, for 0.03 s each.
    for (int i = 0; i < 2; ++i) {
        g2d::Sprite* bolt = frameSprite(parent, frames[i], top(), vu::kAlignTop | vu::kAlignHCenter);
        if (!bolt) continue;
        bolt->setScale(2);
        bolt->setVisible(false);
        bolt->runAction(g2d::Sequence::create(g2d::DelayTime::create(0.1f * (i + 1)), g2d::Show::create(),
                                              g2d::DelayTime::create(0.03f), g2d::Hide::create()));
    }
}

// A flash line stretching across and fading out, from `at` seconds.
void addFlashLine(g2d::Node* parent, const g2d::Point& place, float at) {
    g2d::Sprite* flash = frameSprite(parent, "marblelight.png", place, vu::kAlignCenter);
    if (!flash) return;
    flash->setScale(0.5f);
    flash->setOpacity(127);
    flash->setVisible(false);
    flash->runAction(g2d::Sequence::create(g2d::DelayTime::create(at), g2d::Show::create(),
                                           g2d::ScaleTo::create(0.1f, 17.4f, 0.07f),
                                           g2d::FadeOut::create(0.1f), g2d::Hide::create()));
}

// When animated, the scale goes from 0.3 to 0.6 at 0.4 s, to the peak at 0.5 s and to the rest
// value at 0.6 s. The endless pulse is started by a callback because a RepeatForever cannot be a
// step of a Sequence. That callback runs on the glow itself, so the captured pointer is valid
// whenever it fires.
void addGlow(g2d::Node* parent, const std::string& glowFrame, float peak, float rest, const g2d::Point& at,
             bool animated) {
    g2d::Sprite* glow = frameSprite(parent, glowFrame, at, vu::kAlignCenter);
    if (!glow) return;
    glow->setName("glow");
    if (!animated) {
        glow->setScale(rest);
        SceneReward::cardGlowFadeInOut(glow);
        return;
    }
    glow->setScale(0.3f);
    glow->runAction(g2d::Sequence::create(
        g2d::ScaleBy::create(0.4f, 2),
        g2d::Spawn::create(g2d::ScaleTo::create(0.1f, peak), g2d::FadeIn::create(0.1f)),
        g2d::ScaleTo::create(0.1f, rest), call([glow] { SceneReward::cardGlowFadeInOut(glow); })));
}

// Hidden until 0.5 s, then from `from` to `to` while fading in.
void popPicture(g2d::Node* node, float from, float to, bool animated) {
    if (!animated) {
        node->setScale(to);
        return;
    }
    node->setScale(from);
    node->setVisible(false);
    node->runAction(
        g2d::Sequence::create(g2d::DelayTime::create(0.5f), g2d::Show::create(),
                              g2d::Spawn::create(g2d::ScaleTo::create(0.1f, to), g2d::FadeIn::create(0.1f))));
}

// Shows at 0.9 s from scale 2.5, shrinks to 0.9 and settles at 1.
void addGradeBanner(g2d::Node* parent, const std::string& file, const g2d::Point& place, bool animated,
                    bool flash) {
    g2d::Sprite* banner = frameSprite(parent, file, place, vu::kAlignCenter);
    if (!banner) return;
    banner->setName(flash ? "banner_flash" : "banner");
    if (!animated) return;
    banner->setScale(2.5f);
    banner->setVisible(false);
    g2d::FiniteTimeAction* settle =
        g2d::Sequence::create(g2d::DelayTime::create(0.9f), g2d::Show::create(),
                              g2d::ScaleTo::create(0.1f, 0.9f), g2d::ScaleTo::create(0.1f, 1));
    // The flash copy lies over the plain banner, moves exactly with it and hides when both settle
    // at 0.9 + 0.1 + 0.1 = 1.1 s, which leaves the plain one in view.
    banner->runAction(flash ? g2d::Sequence::create(settle, g2d::Hide::create()) : settle);
}

}  // namespace

void SceneReward::cardGlowFadeInOut(g2d::Node* glow) {
    if (!glow) return;
    glow->runAction(g2d::RepeatForever::create(
        g2d::Sequence::create(g2d::FadeOut::create(0.3f), g2d::FadeIn::create(0.3f))));
}

// The picture in the Look must not have a parent yet, since it is added to the scene here. The
// lift raises the background, glow, ring, picture and use info; the title, banner and name hang
// from the top edge and stay where they are. Empty banner and use info strings leave those parts
// out.
void SceneReward::addFrame(const Look& look, bool animated) {
    const g2d::Point middle = centre() + g2d::Vec2(0, look.lift);
    if (g2d::Sprite* background = vu::addSprite(this, "temple_bg.jpg", middle, 0, vu::kAlignCenter))
        background->setScale(kBackgroundScale);
    vu::addLayerColor(this, g2d::Color4B(0, 0, 0, kShade), ZR_ENGINE::ZR_Engine::WIN_SIZE, g2d::Point(0, 0),
                      0, vu::kAlignBottom | vu::kAlignLeft);
    if (animated) addLightning(this);
    const g2d::Point picturePlace = middle + g2d::Vec2(0, kPictureRise);
    addGlow(this, look.glow, look.glowPeak, look.glowRest, picturePlace, animated);
    if (look.ring) {
        if (g2d::Sprite* ring = frameSprite(this, "effectimg_7.png", picturePlace, vu::kAlignCenter)) {
            // The ring has to start transparent, or the fade-in inside popPicture() would have
            // nothing to change.
            if (animated) ring->setOpacity(0);
            popPicture(ring, 2, 1, animated);
        }
    }
    if (look.picture) {
        look.picture->setPosition(picturePlace);
        look.picture->setName("picture");
        addChild(look.picture);
        popPicture(look.picture, look.pictureFrom, look.pictureTo, animated);
    }
    if (animated) {
        if (g2d::ParticleSystemQuad* fireworks = g2d::ParticleSystemQuad::create("fireworks_01.plist")) {
            fireworks->setPosition(centre() + g2d::Vec2(0, look.fireworksY));
            addChild(fireworks);
            showAt(fireworks, 0.6f);
        }
    }
    const g2d::Point titlePlace = top() + g2d::Vec2(0, -40);
    if (g2d::Sprite* title = frameSprite(this, "effectimg_1.png", titlePlace, vu::kAlignCenter)) {
        if (animated) {
            title->setScale(0);
            title->runAction(after(0.7f, popIn(1.5f, 0.3f, 1)));
        }
    }
    // Timed to the title, which begins at 0.7 s and reaches its largest size 0.3 s later, just as
    // this line appears.
    if (animated) addFlashLine(this, titlePlace, 1.0f);
    const g2d::Point bannerPlace = top() + g2d::Vec2(0, -30);
    if (!look.banner.empty()) addGradeBanner(this, look.banner, bannerPlace, animated, false);
    if (animated && !look.bannerFlash.empty())
        addGradeBanner(this, look.bannerFlash, bannerPlace, animated, true);
    const g2d::Point namePlace = top() + g2d::Vec2(0, -55);
    if (g2d::LabelTTF* name = vu::addLabel(this, look.name, font(), look.nameSize, vu::kWhite, namePlace, 0,
                                           vu::kAlignCenter)) {
        name->setName("name");
        if (animated) {
            // Starts 180 to the right, overshoots its place by 10 to the left and returns, coming
            // to rest at 1.3 s.
            name->setPosition(namePlace + g2d::Vec2(kNameSlide, 0));
            showAt(name, 1.1f);
            name->runAction(after(1.1f, g2d::Sequence::create(g2d::MoveBy::create(0.1f, g2d::Vec2(-190, 0)),
                                                              g2d::MoveBy::create(0.1f, g2d::Vec2(10, 0)))));
        }
    }
    if (!look.useInfo.empty()) {
        if (g2d::LabelTTF* info = vu::addLabel(this, look.useInfo, font(), kUseInfoSize, vu::kWhite,
                                               middle + g2d::Vec2(0, -kUseInfoBelow), 0, vu::kAlignCenter))
            info->setName("useInfo");
    }
    addBottom();
}

void SceneReward::addBottom() {
    const float width = ZR_ENGINE::ZR_Engine::WIN_SIZE.width;
    frameSprite(this, "effectimg_4.png", g2d::Point(width / 2, 0), vu::kAlignBottom | vu::kAlignHCenter);
    const g2d::Point skip = ZR_ENGINE::ZR_Engine::WIN_BOTTOM + g2d::Vec2(0, 15);
    frameSprite(this, "touchtoskip.png", skip, vu::kAlignCenter);
    if (g2d::Sprite* blink = frameSprite(this, "touchtoskip_ov.png", skip, vu::kAlignCenter))
        blink->runAction(g2d::RepeatForever::create(
            g2d::Sequence::create(g2d::FadeOut::create(0.5f), g2d::FadeIn::create(0.5f))));
}

// The node must already stand at its final place, because the start is worked out from there. With
// dx 235 and a bounce it starts 235 to the right, moves -245 and then +10, which takes 0.2 s;
// without a bounce it moves straight back in 0.1 s. A null node is ignored, and then no end step
// is scheduled either.
void SceneReward::slideIn(g2d::Node* node, float at, float dx, bool bounce, bool endsReveal, bool notice) {
    if (!node) return;
    const g2d::Point rest = node->getPosition();
    node->setPosition(rest + g2d::Vec2(dx, 0));
    node->setVisible(false);
    g2d::FiniteTimeAction* move =
        bounce ? g2d::Sequence::create(g2d::Show::create(), g2d::MoveBy::create(0.1f, g2d::Vec2(-dx - 10, 0)),
                                       g2d::MoveBy::create(0.1f, g2d::Vec2(10, 0)))
               : g2d::Sequence::create(g2d::Show::create(), g2d::MoveBy::create(0.1f, g2d::Vec2(-dx, 0)));
    // Pass endsReveal for just one node of a reveal, the one that comes to rest last; otherwise
    // the step would end early or more than once.
    if (!endsReveal) {
        node->runAction(after(at, move));
        return;
    }
    // The end step rides on the node that arrives last, so a skip that removes it cancels the step too.
    node->runAction(after(at, g2d::Sequence::create(move, call([this, notice] { endStep(notice); }))));
}

}  // namespace KRV
