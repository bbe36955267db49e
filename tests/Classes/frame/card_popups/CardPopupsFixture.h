// The card popups seen in the running game: booted in the desktop host against the demo server with
// the sample content, up to the home screen, then opened as a list row or the host's `open` would.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "data/UserInfo.h"
#include "frame/GameData.h"
#include "frame/PopupCardFusion.h"
#include "frame/PopupCardInfo.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "net/HttpRequest/RequestBuilder.h"
#include "platform/engine/label/LabelTTF.h"
#include "tests/Classes/battle/e2e/EndToEndBattle.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/VuLayout.h"

namespace cardpopups {

// Cards of the sample world: c0001 to c0004 sit in the quest party, c0005 to c0011 do not.
inline const std::vector<std::string> kPartyKeys = {"c0001", "c0002", "c0003", "c0004"};

inline std::string cardPath(const char* call) {
    return HttpRequest::apiPath("card", call);
}
inline std::string fusionPath(const char* call) {
    return HttpRequest::apiPath("fusion", call);
}
inline std::string partyPath(const char* call) {
    return HttpRequest::apiPath("party", call);
}

class CardPopupsTest : public krvtest::e2e::EndToEndBattleTest {
  protected:
    void SetUp() override {
        krvtest::e2e::EndToEndBattleTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        reachHomeScreen();
    }

    static KRV::UserInfo* holdings() { return KRV::UserInfo::instance(); }
    static KRV::Card* card(const std::string& key) { return holdings()->getCardByKey(key); }

    // Shows a screen and runs the frame that puts it on stage.
    template <typename Screen>
    Screen* show(g2d::Scene* scene) {
        ZR_ENGINE::ZR_Engine::changeScene(scene);
        game().runFrames(2);
        return dynamic_cast<Screen*>(game().runningScreen());
    }

    KRV::PopupCardInfo* openCardInfo(const std::string& key) {
        KRV::PopupCardInfo::m_selectedCard = key;
        return show<KRV::PopupCardInfo>(KRV::PopupCardInfo::scene());
    }

    // The button a node is or holds (caption buttons are groups).
    static const vu::Button* buttonIn(const g2d::Node* node) {
        if (!node) return nullptr;
        if (const auto* button = dynamic_cast<const vu::Button*>(node)) return button;
        for (const g2d::Node* child : node->getChildren())
            if (const vu::Button* button = buttonIn(child)) return button;
        return nullptr;
    }

    // Where a button's pictures are drawn and where it takes touches, on the screen.
    static g2d::Rect onScreen(const vu::Button* button) {
        const g2d::Rect box = vu::getRect(button);
        const g2d::Vec2 corner = button->getParent()->convertToWorldSpace(box.origin);
        return g2d::Rect(corner.x, corner.y, box.size.width, box.size.height);
    }

    // Taps a button as the player sees it and lets the press and its effects run.
    void press(const g2d::Node* node) {
        const vu::Button* button = buttonIn(node);
        ASSERT_NE(button, nullptr);
        game().tapNode(button);
        game().runFrames(2);
    }

    // Frames until the request's reply has been handled (the spinner gone).
    bool answered(const std::string& path, std::size_t count = 1) {
        return game().runUntil(
            [&] { return game().server().requestsTo(path).size() >= count && !spinnerShown(); }, 120);
    }

    static bool spinnerShown() {
        g2d::Layer* layer = ZR_ENGINE::ZR_Engine::getCurrentLayer();
        return layer && layer->getChildByTag(1818) != nullptr;
    }

    // Every open dialog's text, in opening order.
    static std::vector<std::string> dialogTexts() {
        std::vector<std::string> texts;
        for (const KRV::PopupDialog* dialog : KRV::GameData::getInstance()->getOpenDialogs())
            if (dialog->getContent()) texts.push_back(dialog->getContent()->getString());
        return texts;
    }

    static std::string text(const char* group, const char* key) {
        return vu::Localization::instance()->getValue(group, key);
    }

    // The texts of every label under node, depth first.
    static std::vector<std::string> labelsUnder(const g2d::Node* node) {
        std::vector<std::string> found;
        for (const g2d::Node* child : node->getChildren()) {
            if (const auto* label = dynamic_cast<const g2d::LabelTTF*>(child))
                found.push_back(label->getString());
            for (const std::string& inner : labelsUnder(child)) found.push_back(inner);
        }
        return found;
    }

    // The first label under node showing the text, depth first; null when none does.
    static const g2d::LabelTTF* labelShowing(const g2d::Node* node, const std::string& wanted) {
        for (const g2d::Node* child : node->getChildren()) {
            if (const auto* label = dynamic_cast<const g2d::LabelTTF*>(child))
                if (label->getString() == wanted) return label;
            if (const g2d::LabelTTF* inner = labelShowing(child, wanted)) return inner;
        }
        return nullptr;
    }

    static bool hasLabel(const g2d::Node* node, const std::string& wanted) {
        for (const std::string& label : labelsUnder(node))
            if (label == wanted) return true;
        return false;
    }
};

}  // namespace cardpopups
