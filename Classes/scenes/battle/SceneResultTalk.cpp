// The princess' talk of the land-cleared panel: each touch steps it, from her two lines through the
// land's bonus to the offer of the stone screen.
#include "Engine/ZR_Engine.h"
#include "data/model/QuestListModel.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/PopupDialog.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/battle/SceneResult.h"
#include "scenes/battle/SceneWorldMap.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/VuHelpers.h"

namespace KRV {

namespace {

constexpr int kPanelDepth = 60;
// This box and the offset, size and scale around it are in the screen's points, the unit that
// addPrincessPanel also places the pictures in.
const g2d::Size kTalkBox(185, 50);
constexpr float kTalkOffsetX = 50;
constexpr float kTalkSize = 10;
constexpr float kPrincessScale = 0.7f;

using vu::text;

}  // namespace

// Builds one line from a reward's type and amount: the type picks a message of the QUEST group and
// the amount is formatted into it. Type 5 with value 10, for instance, formats
// LAND_CLEAR_BONUS_GEM with 10. A type outside 5 to 8 gives an empty line, so callers must accept
// one.
std::string SceneResult::landClearBonus(int clearType, int clearValue) {
    const char* key = nullptr;
    switch (clearType) {
        case 5:
            key = "LAND_CLEAR_BONUS_GEM";
            break;
        case 6:
            key = "LAND_CLEAR_BONUS_WINE";
            break;
        case 7:
            key = "LAND_CLEAR_BONUS_LOCK";
            break;
        case 8:
            key = "LAND_CLEAR_BONUS_BOX";
            break;
        default:
            return "";
    }
    return vu::formatText(text("QUEST", key), clearValue);
}

// The bonus of the land the last quest stands in; a location without its entry has none.
std::string SceneResult::bonusLineOfLand() const {
    const QuestListModel* quests = QuestListModel::CreateInstance(SceneWorldMap::curWorld);
    // The land is read from the last stage of the list, so an empty list has to be ruled out
    // before back() is called.
    if (quests->stages.empty()) return "";
    const int location = quests->stages.back().location;
    const auto& rewards = quests->locationRewards;
    // Locations count from 1 and the rewards from index 0. With five rewards, location 5 reads
    // index 4, while 0 and 6 give an empty line instead of reading outside the list.
    if (location < 1 || location > static_cast<int>(rewards.size())) return "";
    const Reward& bonus = rewards[static_cast<std::size_t>(location - 1)].clear;
    return landClearBonus(bonus.type, bonus.value);
}

bool SceneResult::dialogOpen() const {
    const PopupDialog* dialog = GameData::getInstance()->getTopDialog();
    return dialog != nullptr && dialog->isOpen();
}

void SceneResult::addPrincessPanel() {
    talkStep_ = 0;
    g2d::Sprite* panel = vu::addSpriteFrame(this, "join_des.png", g2d::Point(160, 69), kPanelDepth,
                                            vu::kAlignBottom | vu::kAlignHCenter);
    if (g2d::Sprite* princess = vu::addSpriteFrame(this, "join_ch.png", g2d::Point(0, 38), kPanelDepth,
                                                   vu::kAlignBottom | vu::kAlignLeft))
        princess->setScale(kPrincessScale);
    // Without the panel picture the text hangs on the screen itself, and the size of 320 by 0 puts
    // it at x 160 + 50 = 210 and y 0.
    g2d::Node* holder = panel ? static_cast<g2d::Node*>(panel) : this;
    const g2d::Size size = panel ? panel->getContentSize() : g2d::Size(320, 0);
    talkLabel_ = vu::addLabel(
        holder, text("RESULT", "PRINCESS_TALK_1"), GameData::getInstance()->getFontName().c_str(), kTalkSize,
        g2d::Color3B(255, 255, 255), g2d::Point(size.width / 2 + kTalkOffsetX, size.height / 2), kTalkBox,
        g2d::TextHAlignment::LEFT, 1, vu::kAlignCenter);
    if (talkLabel_) talkLabel_->setName(kTalkName);
    addContinueArt();
}

// The OK dialog of step 1 calls this same method back, so confirming it leads on to the offer.
// Once the step is 3 a further call does nothing, which keeps the offer from opening twice.
void SceneResult::cbNextPrincessTalk(g2d::Ref* /*sender*/) {
    switch (talkStep_) {
        case 0:
            if (talkLabel_) talkLabel_->setString(text("RESULT", "PRINCESS_TALK_2"));
            talkStep_ = 1;
            break;
        case 1:
            // The step moves on before the dialog opens, so that its OK callback finds 2; with 1
            // still set it would show the bonus again.
            talkStep_ = 2;
            PopupDialog::addOKDialog(this, text("RESULT", "CLEAR_LAND_TITLE"),
                                     vu::formatText(text("RESULT", "CLEAR_LAND_INFO"), bonusLineOfLand()),
                                     this, menu_selector(SceneResult::cbNextPrincessTalk));
            break;
        case 2:
            talkStep_ = 3;
            PopupDialog::addSelectDialog(
                this, text("RESULT", "WYRDGEM_TITLE"), text("RESULT", "WYRDGEM_INFO"), this,
                text("RESULT", "WYRDGEM_BTN_GO"), menu_selector(SceneResult::cbWyrdgemScene_Go),
                text("RESULT", "WYRDGEM_BTN_CANCEL"), menu_selector(SceneResult::cbWyrdgemScene_Cancel));
            break;
        default:
            break;
    }
}

void SceneResult::cbWyrdgemScene_Go(g2d::Ref* /*sender*/) {
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build("SceneStone", 0));
}

void SceneResult::cbWyrdgemScene_Cancel(g2d::Ref* sender) {
    cbOK(sender);
}

}  // namespace KRV
