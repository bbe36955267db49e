// The dialogs that interrupt play: the pause menu and its quit question, the one-time new-block
// notices, the boss's entrance and defeat, new monsters, the assisting friend and the one-time rule
// notices.
#include <algorithm>
#include <string>

#include "Engine/ZR_Engine.h"
#include "battle/BattleSound.h"
#include "battle/BattleSprite.h"
#include "battle/Block.h"
#include "battle/PuzzleDataSource.h"
#include "battle/ScenePuzzle.h"
#include "battle/Unit.h"
#include "data/BaseMonster.h"
#include "data/Card.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/QuestInfoModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "net/HttpRequest/HttpRequestInvite.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/sprite/Animate.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/system/UserDefault.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

// The order matters where these overlap: the new-monster card lies above the dialog root, and both
// lie above the pause layer.
constexpr int kDepthPause = 31;
constexpr int kDepthDialogRoot = 99;
constexpr int kDepthNewMonster = 100;
// This is just the number shown as the card leaves; collectMonster is given the id and no amount.
constexpr int kNewMonsterGold = 1000;
constexpr int kLastMonsterId = 9999;
constexpr int kCastleBossFloor = 1;
constexpr int kFriendPoints = 2;

using vu::text;

g2d::UserDefault* settings() {
    return g2d::UserDefault::getInstance();
}

// The pause menu, the boss, new-monster and friend dialogs draw from their own sheet, loaded when first
// needed (the cache keeps a sheet once loaded).
void loadDialogSheet() {
    g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bossclear.plist");
}

// One row ties a code to its text and to the setting that remembers it was shown. Codes count
// separately for statuses and for types: 10 is a door among the statuses and a devil among the
// types.
struct NoticeRow {
    int code;
    const char* textKey;
    const char* flagKey;
};

// Statuses and cell marks: 1 lock (level 1; level 2 and more below), 6 double damage, 7 pipe.
constexpr NoticeRow kStatusNotices[] = {
    {1, "NEW_BLOCK_CHAIN1", "isNewBlockChain1"}, {2, "NEW_BLOCK_IVY", "isNewBlockIvy"},
    {3, "NEW_BLOCK_ICE", "isNewBlockIce"},       {4, "NEW_BLOCK_EYE", "isNewBlockEye"},
    {5, "NEW_BLOCK_BONE", "isNewBlockBone"},     {6, "NEW_BLOCK_X2", "isNewBlockDouble"},
    {7, "NEW_BLOCK_PIPE", "isNewBlockPipe"},     {8, "NEW_BLOCK_MOVEABLE", "isNewBlockShift"},
    {10, "NEW_BLOCK_DOOR", "isNewBlockDoor"},
};
// Both lock notices have code 1, so a search by code would stop at the first. This row is
// therefore kept apart and picked by level, and the lock's first level must stay at the head of
// kStatusNotices, where it is read by index.
constexpr NoticeRow kLockLevelTwoNotice = {1, "NEW_BLOCK_CHAIN2", "isNewBlockChain2"};

constexpr NoticeRow kTypeNotices[] = {
    {9, "NEW_BLOCK_HOLLY", "isNewBlockHolly"},         {10, "NEW_BLOCK_DEVIL", "isNewBlockDevil"},
    {11, "NEW_BLOCK_IRON", "isNewBlockIron"},          {12, "NEW_BLOCK_BLACKHOLE", "isNewBlockBlackHole"},
    {13, "NEW_BLOCK_DEVIL_POTION", "isNewBlockBlood"}, {14, "NEW_BLOCK_HAMMER", "isNewBlockHammer"},
    {15, "NEW_BLOCK_BONEHEAD", "isNewBlockSkull"},     {16, "NEW_BLOCK_BUBBLE", "isNewBlockBubble"},
    {17, "NEW_BLOCK_FLAME", "isNewBlockIgnite"},       {18, "NEW_BLOCK_RAINBOW", "isNewBlockPaint"},
    {19, "NEW_BLOCK_SHIELD", "isNewBlockShield"},      {20, "NEW_BLOCK_WOOD", "isNewBlockWood"},
    {21, "NEW_BLOCK_BUFF", "isNewBlockFire"},          {22, "NEW_BLOCK_SOLDERING", "isNewBlockSoldering"},
    {26, "NEW_BLOCK_SMOKE", "isNewBlockSmoke"},        {27, "NEW_BLOCK_ENEMY_BUFF", "isNewBlockEnemyBuff"},
    {28, "NEW_BLOCK_CANNON", "isNewBlockCannon"},
};

// The pictures of a notice: the first frame is the base, the others lie on it.
std::vector<const char*> noticePictures(bool isStatus, int code, int level) {
    // The level matters for the lock alone. An empty list means there is no notice for the code,
    // and dialogNewBlock stops there, so a new code needs pictures here as well as a row in its
    // table.
    if (isStatus) {
        switch (code) {
            case 1:
                return level >= 2
                           ? std::vector<const char*>{"block_red.png", "lock_block_2.png", "lock_block_1.png"}
                           : std::vector<const char*>{"block_red.png", "lock_block_0.png"};
            case 2:
                return {"block_red.png", "block_ivy.png"};
            case 3:
                return {"block_sword_power.png", "block_random_1.png"};
            case 4:
                return {"block_red.png", "block_change_eye.png", "block_change_eyeball.png"};
            case 5:
                return {"block_red.png", "block_bone4.png"};
            case 6:
                return {"dubble_frame.png"};
            case 7:
                return {"block_trance.png"};
            case 8:
                return {"block_move.png", "block_move_on.png"};
            case 10:
                return {"block_door_ani0.png"};
            default:
                return {};
        }
    }
    switch (code) {
        case 9:
            return {"block_holywater.png"};
        case 10:
            return {"block_devil0.png", "block_devil1.png"};
        case 11:
            return {"block_x.png"};
        case 12:
            return {"block_blackhole_lightning_0.png", "block_blackhole.png"};
        case 13:
            return {"block_devilholywater.png"};
        case 14:
            return {"block_hammer.png"};
        case 15:
            return {"block_skull.png", "block_skull_eff.png"};
        case 16:
            return {"block_bubble.png"};
        case 17:
            return {"block_ignition0.png"};
        case 18:
            return {"block_brush.png"};
        case 19:
            return {"shield_block.png"};
        case 20:
            return {"block_wood.png"};
        case 21:
            return {"powerup_fire_block1.png", "powerup_block1.png", "powerup_block2.png"};
        case 22:
            return {"block_fa_r.png"};
        case 26:
            return {"block_smog.png"};
        case 27:
            return {"debuff_block1.png", "powerup_block2.png"};
        case 28:
            return {"block_canon_base.png", "block_canon_1.png"};
        default:
            return {};
    }
}

}  // namespace

// --- new-block notices -----------------------------------------------------------------------------------

void ScenePuzzle::initDialogNewBlock() {
    // The flags are read from the settings once and then kept in memory, so asking for a notice
    // during play does not go back to the store. A missing key counts as not shown yet.
    m_noticeFlags.clear();
    for (const std::string& key : newBlockNoticeKeys())
        m_noticeFlags[key] = settings()->getBoolForKey(key, false);
    m_healNoticeShown = settings()->getBoolForKey("isNewHealMonster", false);
    m_newMonsterNoticeShown = settings()->getBoolForKey("isNewMonster", false);
}

const char* ScenePuzzle::newBlockNoticeFlag(bool isStatus, int code, int level) {
    if (isStatus && code == 1) {
        // A lock below level 1 has no flag. From level 2 upwards all levels share one, so level 3
        // gives isNewBlockChain2.
        if (level < 1) return nullptr;
        return level >= 2 ? kLockLevelTwoNotice.flagKey : kStatusNotices[0].flagKey;
    }
    // The two tables differ in length, so they are viewed as spans to let one loop search either.
    const auto& rows =
        isStatus ? std::span<const NoticeRow>(kStatusNotices) : std::span<const NoticeRow>(kTypeNotices);
    for (const NoticeRow& row : rows)
        if (row.code == code) return row.flagKey;
    return nullptr;
}

std::vector<std::string> ScenePuzzle::newBlockNoticeKeys() {
    // The second lock row is in neither table and has to be added by hand; without it that flag
    // would not be loaded at the start.
    std::vector<std::string> keys{kLockLevelTwoNotice.flagKey};
    for (const NoticeRow& row : kStatusNotices) keys.emplace_back(row.flagKey);
    for (const NoticeRow& row : kTypeNotices) keys.emplace_back(row.flagKey);
    return keys;
}

void ScenePuzzle::showNewBlockNotice(bool isStatus, int code, int level) {
    // Passes straight on to dialogNewBlock, which decides whether the notice is due.
    dialogNewBlock(isStatus, code, level);
}

void ScenePuzzle::dialogNewBlock(bool isStatus, int code, int level) {
    const std::vector<const char*> pictures = noticePictures(isStatus, code, level);
    if (pictures.empty()) return;
    const char* flag = newBlockNoticeFlag(isStatus, code, level);
    const char* textKey = nullptr;
    // The lock's text is chosen by level before the search, and the search fills in the text only
    // while none is set. Otherwise a lock of level 2 would end up with the text of level 1.
    if (isStatus && code == 1) textKey = level >= 2 ? kLockLevelTwoNotice.textKey : kStatusNotices[0].textKey;
    for (const NoticeRow& row :
         isStatus ? std::span<const NoticeRow>(kStatusNotices) : std::span<const NoticeRow>(kTypeNotices))
        if (!textKey && row.code == code) textKey = row.textKey;
    if (!textKey) return;
    // A flag that was not loaded is created here as false and so counts as not shown.
    if (flag && m_noticeFlags[flag]) return;
    g2d::Node* node = g2d::Node::create();
    g2d::Sprite* base = BattleSprite::create(pictures.front());
    // If the base picture cannot be made, the notice still appears with its text alone.
    if (base) {
        base->setPosition(g2d::Vec2(0, 40));
        node->addChild(base);
        for (std::size_t i = 1; i < pictures.size(); ++i)
            if (g2d::Sprite* over = BattleSprite::create(pictures[i])) {
                // The overlays are children of the base, so they are placed from its own centre
                // and not from the node's.
                over->setPosition(vu::contentCentre(base));
                base->addChild(over);
            }
    }
    if (g2d::LabelTTF* label = g2d::LabelTTF::create(text("PUZZLE", textKey), "", 12, g2d::Size(200, 100),
                                                     g2d::TextHAlignment::CENTER)) {
        label->setPosition(g2d::Vec2(0, -30));
        node->addChild(label);
    }
    if (flag) {
        // Memory and settings are both marked: the first stops a repeat in this battle, the second
        // in later ones. This happens before the dialog opens, so the notice counts as seen
        // however it is closed.
        m_noticeFlags[flag] = true;
        settings()->setBoolForKey(flag, true);
    }
    PopupDialog::addConfirmDialogWithNode(this, "", node, nullptr, nullptr, false);
}

// --- pause and quit --------------------------------------------------------------------------------------

void ScenePuzzle::cbPauseButtonPushed(g2d::Ref*) {
    // Pausing is allowed during the player's turn and the treasure state; at other moments, and in
    // the tutorial, the press is ignored.
    if (m_inTutorial || (m_state != STATE_PLAYER_TURN && m_state != STATE_TREASURE)) return;
    // The same handler serves the pause button and the menu's continue button: a press while
    // paused closes the menu.
    if (!m_running) {
        closePauseMenu();
        return;
    }
    loadDialogSheet();
    // Cleared before the menu is built, because closePauseMenu does nothing while the battle
    // counts as running.
    m_running = false;
    const g2d::Size win = winSize();
    g2d::LayerColor* layer = g2d::LayerColor::create(g2d::Color4B(0, 0, 0, 128), win.width, win.height);
    layer->setName(kPauseLayerName);
    addChild(layer, kDepthPause);
    m_pauseLayer = layer;
    addPauseMenuButton(layer, g2d::Vec2(win.width / 2, win.height / 2 + 28), "pause_continue.png",
                       text("BUTTON", "CONTINUE"), menu_selector(ScenePuzzle::cbPauseButtonPushed));
    addPauseMenuButton(layer, g2d::Vec2(win.width / 2, win.height / 2 - 28), "pause_exit.png",
                       text("BUTTON", "QUIT"), menu_selector(ScenePuzzle::cbQuitDialog));
    // The director stops actions and timers but still delivers touches, so the menu's buttons work
    // while the battle stands still. closePauseMenu has to resume it, or everything stays frozen.
    g2d::Director::getInstance()->pause();
}

void ScenePuzzle::addPauseMenuButton(g2d::Node* layer, const g2d::Vec2& at, const char* icon,
                                     const std::string& caption, g2d::SEL_MenuHandler handler) {
    g2d::Sprite* normal = BattleSprite::create("pause_bg.png");
    g2d::Sprite* pressed = BattleSprite::create("pause_bg_down.png");
    if (!normal) return;
    vu::Button* button =
        vu::Button::buttonWithSprite(normal, pressed, this, handler, PAUSE_TOUCH_PRIORITY, true);
    // The button's pictures take its centred anchor, so the button stands at its point and its icon
    // and caption are placed from that centre.
    button->setPosition(at);
    layer->addChild(button);
    // Children are placed from the button's own centre: the icon 45 to the left, the caption 30 to
    // the right.
    const g2d::Point centre = vu::buttonCentre(button);
    if (g2d::Sprite* mark = BattleSprite::create(icon)) {
        mark->setPosition(centre + g2d::Vec2(-45, 0));
        button->addChild(mark);
    }
    if (g2d::LabelTTF* label = g2d::LabelTTF::create(caption, "", 20)) {
        label->setPosition(centre + g2d::Vec2(30, 0));
        button->addChild(label);
    }
}

void ScenePuzzle::closePauseMenu() {
    // A call while the battle runs is ignored, so the director is resumed only for a pause made
    // here.
    if (m_running) return;
    m_running = true;
    if (m_pauseLayer) m_pauseLayer->removeFromParentAndCleanup(true);
    m_pauseLayer = nullptr;
    g2d::Director::getInstance()->resume();
}

void ScenePuzzle::cbQuitDialog(g2d::Ref*) {
    // The general question is the default; the duel and daily modes replace it with their own
    // wording.
    std::string question = text("PUZZLE", "QUIT_CONTENT");
    if (gameMode == MODE_PVP)
        question = text("BATTLE", "PAUSE_POPUP");
    else if (gameMode == MODE_DAILY)
        question = text("DAILY_DUNGEON", "DAIILY_QUIT");
    // The battle stays paused under the question. Confirming leads to cbQuit; declining leaves the
    // pause menu as it was.
    PopupDialog* dialog = PopupDialog::addConfirmDialog(this, text("PUZZLE", "QUIT"), question, this,
                                                        menu_selector(ScenePuzzle::cbQuit));
    // The question shares the pause layer's depth and is placed there later, so it is drawn over
    // the menu.
    if (dialog) dialog->setZOrder(kDepthPause);
}

void ScenePuzzle::keyBackClicked() {
    // Leaving the app mid-battle would lose what was spent on it: the back key pauses instead.
    if (m_running) cbPauseButtonPushed(nullptr);
}

// --- the boss's entrance and defeat ------------------------------------------------------------------------

// A button over the whole screen that swallows every touch: a tap anywhere answers the dialog on it.
vu::Button* ScenePuzzle::fullScreenButton(g2d::SEL_MenuHandler handler, std::uint8_t dimming) {
    const g2d::Size win = winSize();
    // The button needs a node for each of its two looks. Both have the same dimming, so a tap
    // causes no flicker; a dimming of 0 leaves the board fully visible while touches are still
    // caught.
    g2d::LayerColor* normal = g2d::LayerColor::create(g2d::Color4B(0, 0, 0, dimming), win.width, win.height);
    g2d::LayerColor* pressed = g2d::LayerColor::create(g2d::Color4B(0, 0, 0, dimming), win.width, win.height);
    vu::Button* button =
        vu::Button::buttonWithSprite(normal, pressed, this, handler, PAUSE_TOUCH_PRIORITY, true);
    // Anchored at its corner, its touch box is the screen its colour covers: a centred anchor would
    // leave only the lower left quarter answering taps.
    if (button) button->setAnchorPoint(g2d::Vec2());
    return button;
}

g2d::Node* ScenePuzzle::openDialogRoot(g2d::SEL_MenuHandler handler, bool dimmed) {
    // The handler may be null, as for the friend dialog: taps outside its buttons are then
    // swallowed without an answer.
    vu::Button* root = fullScreenButton(handler, dimmed ? 128 : 0);
    root->setName(kDialogRootName);
    addChild(root, kDepthDialogRoot);
    // The pointer is simply overwritten, so an open dialog must be closed before this call, or
    // ruled out as clearBossDialog does. Otherwise the old root would stay on screen with nothing
    // to close it.
    m_dialogRoot = root;
    return root;
}

void ScenePuzzle::closeDialogRoot() {
    // Calling this with no dialog open does nothing, so callers need not check first.
    if (m_dialogRoot) m_dialogRoot->removeFromParentAndCleanup(true);
    m_dialogRoot = nullptr;
}

void ScenePuzzle::addBossCard(g2d::Node* root, int monsterId, const std::string& line, bool castleScript) {
    const g2d::Size win = winSize();
    // An unknown monster is tolerated: the card falls back to picture 0 and an empty name.
    const BaseMonster* monster = GameData::getInstance()->getBaseMonster(monsterId);
    g2d::Sprite* frame = BattleSprite::create("ui_card_frame_enemy.png");
    if (frame) {
        char picture[32];
        // The number is padded to three digits, so picture 7 becomes qb_card_007.png.
        std::snprintf(picture, sizeof picture, "qb_card_%03d.png", monster ? monster->picture : 0);
        if (g2d::Sprite* face = BattleSprite::create(picture)) {
            face->setScale(GameData::getInstance()->getRetina() ? 1.3f : 0.65f);
            face->setPosition(vu::contentCentre(frame));
            // The negative depth puts the face behind its frame, so the frame's border covers the
            // edges of the picture.
            frame->addChild(face, -1);
        }
        frame->setPosition(g2d::Vec2(win.width / 2, win.height / 2 + 10));
        frame->setScale(1.34f);
        frame->setVisible(false);
        frame->setName(kBossCardName);
        root->addChild(frame, 2);
        // The parts arrive one after another: the strip from 1.1 seconds, the card at 1.5, the
        // banner at 1.9 and the name at 2.1. The card appears at double its final size and drops
        // to 0.67 in a tenth of a second. Changing one delay shifts it against the others.
        frame->runAction(g2d::Sequence::create(g2d::DelayTime::create(1.5f), g2d::Show::create(),
                                               g2d::ScaleTo::create(0.1f, 0.67f)));
    }
    // The castle's lord has no boss banner, and his name moves up by 15 into the room this leaves.
    if (!castleScript)
        if (g2d::Sprite* banner = BattleSprite::create("bossmonster.png")) {
            banner->setPosition(g2d::Vec2(win.width / 2, win.height - 30));
            banner->setVisible(false);
            banner->setScale(2.5f);
            root->addChild(banner, 3);
            banner->runAction(g2d::Sequence::create(g2d::DelayTime::create(1.9f), g2d::Show::create(),
                                                    g2d::ScaleTo::create(0.1f, 0.9f),
                                                    g2d::ScaleTo::create(0.1f, 1)));
        }
    if (g2d::LabelTTF* name = g2d::LabelTTF::create(monster ? monster->name : std::string(), "", 14)) {
        name->setPosition(g2d::Vec2(win.width / 2 + 180, win.height - (castleScript ? 40 : 55)));
        name->setName(kBossNameName);
        root->addChild(name, 3);
        // The name starts 180 right of the middle, slides 190 to the left and comes back 10, so it
        // overshoots and settles in the middle. On a screen 320 wide that is 340, 150, then 160.
        name->runAction(g2d::Sequence::create(g2d::DelayTime::create(2.1f),
                                              g2d::MoveBy::create(0.1f, g2d::Vec2(-190, 0)),
                                              g2d::MoveBy::create(0.1f, g2d::Vec2(10, 0))));
    }
    if (g2d::LayerColor* strip = g2d::LayerColor::create(g2d::Color4B(255, 255, 255, 76), 320, 50)) {
        // The strip waits just beyond the right edge and slides in to x = 0. The words are its
        // children and travel with it.
        strip->setPosition(g2d::Vec2(win.width, 50));
        root->addChild(strip, 3);
        if (g2d::LabelTTF* words =
                g2d::LabelTTF::create(line, "", 12, g2d::Size(300, 50), g2d::TextHAlignment::CENTER)) {
            words->setPosition(g2d::Vec2(160, 25));
            words->setName(kBossLineName);
            strip->addChild(words);
        }
        strip->runAction(
            g2d::Sequence::create(g2d::DelayTime::create(1.1f), g2d::MoveTo::create(0.2f, g2d::Vec2(0, 50))));
    }
    if (g2d::Sprite* skip = BattleSprite::create("touchtoskip.png")) {
        skip->setPosition(g2d::Vec2(win.width / 2, 15));
        root->addChild(skip, 3);
        if (g2d::Sprite* glow = BattleSprite::create("touchtoskip_ov.png")) {
            glow->setPosition(vu::contentCentre(skip));
            skip->addChild(glow);
            glow->runAction(g2d::RepeatForever::create(
                g2d::Sequence::create(g2d::FadeOut::create(0.5f), g2d::FadeIn::create(0.5f))));
        }
    }
}

void ScenePuzzle::meetBossDialog(int monsterId) {
    loadDialogSheet();
    playBattleSound("boss_horn.mp3");
    // Any dialog still open is closed first, since openDialogRoot would lose track of it.
    closeDialogRoot();
    // The castle's lord is recognised by mode and floor together. He speaks a fixed script instead
    // of the monster's own line, and the boss stage is not switched on for him.
    const bool castleLord =
        gameMode == MODE_DEVIL && PuzzleDataSource::current().devilFloor() == kCastleBossFloor;
    g2d::Node* root = openDialogRoot(menu_selector(ScenePuzzle::cbCloseBossDialog), true);
    const BaseMonster* monster = GameData::getInstance()->getBaseMonster(monsterId);
    const std::string line = castleLord ? text("DEVIL", "BOSS_SCRIPT")
                             : monster  ? monster->bossLine
                                        : std::string();
    addBossCard(root, monsterId, line, castleLord);
    if (!castleLord) enableBossStage(true);
}

void ScenePuzzle::cbCloseBossDialog(g2d::Ref*) {
    closeDialogRoot();
    // This check does more than answer: when it finds a new monster it has already opened the
    // card. The state then waits for cbMeetNewMonster, which makes the same choice between locks
    // and player turn once the cards are done.
    if (checkNewMonster())
        setState(STATE_NEW_MONSTER);
    else
        setState(checkLockBlock() ? STATE_AREA_LOCKS : STATE_PLAYER_TURN);
}

void ScenePuzzle::clearBossDialog(Unit* boss) {
    // Units of a side other than 1 get no defeat scene. An open dialog also blocks it, so a second
    // boss falling at the same time does not replace the first one's scene.
    if (!boss || boss->side != 1 || m_dialogRoot) return;
    loadDialogSheet();
    playBattleSound("boss_defeat.mp3");
    g2d::Node* root = openDialogRoot(menu_selector(ScenePuzzle::cbCloseClearBossDialog), true);
    const BaseMonster* monster = GameData::getInstance()->getBaseMonster(boss->unitId);
    // These pictures lie at depth 1, below the card at 2 and the texts at 3 that addBossCard puts
    // on the same root.
    for (const char* picture : {"boss_clear_bg.png", "boss_clear_img.png"})
        if (g2d::Sprite* sprite = BattleSprite::create(picture)) {
            sprite->setPosition(g2d::Vec2(winSize().width / 2, winSize().height / 2));
            root->addChild(sprite, 1);
        }
    addBossCard(root, boss->unitId, monster ? monster->defeatLine : std::string(), false);
}

void ScenePuzzle::cbCloseClearBossDialog(g2d::Ref*) {
    closeDialogRoot();
    // The treasure state follows the player's tap, not the end of the animation, so tapping early
    // skips the rest.
    setState(STATE_TREASURE);
}

// --- new monsters ----------------------------------------------------------------------------------------

bool ScenePuzzle::checkNewMonster(int id) const {
    // Ids from 1 to 9999 count as monsters; anything else is turned down before the list or the
    // collection is asked.
    if (id <= 0 || id > kLastMonsterId) return false;
    // A kind already waiting for its card is not new again, so several of one kind in a wave give
    // one card and one reward.
    if (std::find(m_newMonsters.begin(), m_newMonsters.end(), id) != m_newMonsters.end()) return false;
    return !PuzzleDataSource::current().monsterCollected(id);
}

bool ScenePuzzle::checkNewMonster() {
    if (m_inTutorial) return false;
    // The list is rebuilt for each wave, and it has to be empty before the loop because the check
    // by id looks into it. Uncollected enemies 12, 12 and 30 give the list 12, 30.
    m_newMonsters.clear();
    for (const Unit* enemy : enemyUnit)
        if (enemy && checkNewMonster(enemy->unitId)) m_newMonsters.push_back(enemy->unitId);
    if (m_newMonsters.empty()) return false;
    // The first card opens here; the others wait in the list and cbMeetNewMonster opens them one
    // by one. True tells the caller that a card is up and play must wait.
    meetNewMonster(m_newMonsters.front());
    return true;
}

void ScenePuzzle::meetNewMonster(int id) {
    loadDialogSheet();
    // A card left from before is removed, so there is one at a time to tap.
    if (m_newMonsterCard) m_newMonsterCard->removeFromParentAndCleanup(true);
    m_newMonsterCard = nullptr;
    const g2d::Size win = winSize();
    // The button covers the whole screen without dimming it: a tap anywhere takes the reward while
    // the board stays in view.
    vu::Button* card = fullScreenButton(menu_selector(ScenePuzzle::cbMeetNewMonster), 0);
    card->setName(kNewMonsterName);
    addChild(card, kDepthNewMonster);
    m_newMonsterCard = card;
    g2d::Sprite* panel = BattleSprite::create("box_glass.png");
    if (panel) {
        panel->setAnchorPoint(g2d::Vec2(0.5f, 0));
        panel->setPosition(g2d::Vec2(win.width / 2, -120));
        card->addChild(panel);
        // The panel starts 120 below the screen and hops once onto its lower edge.
        panel->runAction(g2d::JumpTo::create(0.5f, g2d::Vec2(win.width / 2, 0), 120, 1));
        const BaseMonster* monster = GameData::getInstance()->getBaseMonster(id);
        // Each text is anchored at its left edge, so names and descriptions of different lengths
        // start at the same x.
        auto line = [panel](const std::string& words, const g2d::Vec2& at, const char* name) {
            if (g2d::LabelTTF* label = g2d::LabelTTF::create(words, "", 10)) {
                label->setAnchorPoint(g2d::Vec2(0, 0.5f));
                label->setPosition(at);
                label->setName(name);
                panel->addChild(label);
            }
        };
        line(text("QUEST", "ENCOUNTER_FIRST"), g2d::Vec2(70, 58), "encounterFirst");
        line(text("QUEST", "ENCOUNTER") + " " + (monster ? monster->name : std::string()), g2d::Vec2(70, 28),
             kNewMonsterNameName);
        line(monster ? monster->description : std::string(), g2d::Vec2(70, 16), "description");
        if (g2d::Sprite* coin = BattleSprite::create("ani_spin_coin_0.png")) {
            coin->setPosition(g2d::Vec2(260, 29));
            panel->addChild(coin);
            BattleSprite::loop(coin, "ani_spin_coin_%d.png", 0, 5, 0.08f);
        }
        if (g2d::Sprite* frame = BattleSprite::create("monster_thumb_frame.png")) {
            frame->setPosition(g2d::Vec2(30, 29));
            panel->addChild(frame);
        }
    }
    // The explanation of the reward appears once across all battles; the member spares reading the
    // setting for each card, and the setting keeps it for later battles.
    if (!m_inTutorial && !m_newMonsterNoticeShown) {
        m_newMonsterNoticeShown = true;
        settings()->setBoolForKey("isNewMonster", true);
        PopupDialog::addAlertDialog(this, text("COMMON", "NOTICE"), text("PUZZLE", "POPUP_NEWMON_REWARD"));
    }
}

void ScenePuzzle::cbMeetNewMonster(g2d::Ref*) {
    // The pointer is cleared below as soon as a card is taken, so another tap before the next card
    // opens gives no second reward.
    if (!m_newMonsterCard || m_newMonsters.empty()) return;
    playBattleSound("get_coin.mp3");
    // The gold is added to the battle and not to the card, so it rises in place while the card
    // slides away. It removes itself after 1.5 seconds.
    g2d::Node* gold = g2d::Node::create();
    gold->setPosition(g2d::Vec2(260, 40));
    gold->setName(kNewMonsterGoldName);
    if (GxLabelNumber* number =
            GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_%d.png", 0, false, false, 1)) {
        number->setNumber(kNewMonsterGold);
        number->setColor(g2d::Color3B(255, 255, 0));
        gold->addChild(number);
    }
    if (g2d::Sprite* icon = BattleSprite::create("icon_gold.png")) {
        icon->setPosition(g2d::Vec2(-20, 0));
        gold->addChild(icon);
    }
    addChild(gold, kDepthNewMonster);
    gold->runAction(g2d::Sequence::create(g2d::MoveBy::create(0.5f, g2d::Vec2(0, 60)),
                                          g2d::DelayTime::create(1.0f), g2d::RemoveSelf::create()));
    // The cast holds because meetNewMonster stores the button made by fullScreenButton in this
    // member.
    auto* card = static_cast<vu::Button*>(m_newMonsterCard.get());
    card->setOff();
    // The next card takes the same name at once. With its name emptied, the outgoing one is not
    // found by mistake during its slide.
    card->setName("");
    card->runAction(
        g2d::Sequence::create(g2d::MoveBy::create(0.2f, g2d::Vec2(-320, 0)), g2d::RemoveSelf::create()));
    // This must come before meetNewMonster, which removes whatever card the pointer still holds
    // and would cut the slide short.
    m_newMonsterCard = nullptr;
    // The monster is recorded as collected while it is still at the head of the list; the erase
    // then moves the next one up.
    PuzzleDataSource::current().collectMonster(m_newMonsters.front());
    m_newMonsters.erase(m_newMonsters.begin());
    if (!m_newMonsters.empty()) {
        meetNewMonster(m_newMonsters.front());
        return;
    }
    // The battle goes on only after the last card, by the same choice as when the boss dialog
    // closes without a new monster.
    setState(checkLockBlock() ? STATE_AREA_LOCKS : STATE_PLAYER_TURN);
}

// --- the assisting friend --------------------------------------------------------------------------------

void ScenePuzzle::friendDialog() {
    loadDialogSheet();
    playBattleSound("unit_tap.mp3");
    // Cleared for each meeting, so points from an earlier request are not announced again.
    // ncbInvite sets it when the request succeeds.
    m_friendPoint = false;
    closeDialogRoot();
    // With no handler and no dimming, the root just keeps touches from the board. The dialog has
    // to be answered with one of its two buttons.
    g2d::Node* root = openDialogRoot(nullptr, false);
    const FriendModel& helper = QuestInfoModel::inst().assistingFriend;
    const g2d::Size win = winSize();
    g2d::Sprite* panel = BattleSprite::create("friend_pop_1.png");
    if (!panel) return;
    panel->setPosition(g2d::Vec2(win.width / 2, win.height / 2));
    root->addChild(panel);
    const float width = panel->getContentSize().width;
    auto label = [panel](const std::string& words, float size, const g2d::Vec2& at) {
        if (g2d::LabelTTF* l = g2d::LabelTTF::create(words, "", size)) {
            l->setPosition(at);
            panel->addChild(l);
        }
    };
    label(text("PUZZLE", "MEET_FRIEND"), 12, g2d::Vec2(width / 2, 223));
    if (g2d::Node* cardView = Card::createCardView(helper.slot[0], 3)) {
        cardView->setPosition(g2d::Vec2(60, 130));
        panel->addChild(cardView);
    }
    label(helper.nick, 14, g2d::Vec2(200, 170));
    label("Lv." + std::to_string(helper.level), 12, g2d::Vec2(200, 145));
    label(std::to_string(helper.battleWin) + " / " + std::to_string(helper.battleLose), 12,
          g2d::Vec2(200, 120));
    // Both buttons take a priority one lower than the root's. Lower numbers receive touches first,
    // so they answer before the root swallows the touch.
    GameData::addBlueButton(panel, text("PUZZLE", "REQUEST_FRIEND"), this,
                            menu_selector(ScenePuzzle::cbInvite), g2d::Point(198, 24), 2, 1,
                            PAUSE_TOUCH_PRIORITY - 1, true);
    GameData::addRedButton(panel, text("PUZZLE", "BYE_FRIEND"), this,
                           menu_selector(ScenePuzzle::cbGoodByeFriend), g2d::Point(275, 24), 2, 1,
                           PAUSE_TOUCH_PRIORITY - 1, true);
}

void ScenePuzzle::cbGoodByeFriend(g2d::Ref*) {
    // The menu form finds the battle through getInstance and hands over to the form without an
    // argument, which does the work.
    if (ScenePuzzle* battle = getInstance()) battle->cbGoodByeFriend();
}

void ScenePuzzle::cbGoodByeFriend() {
    // Once the dialog is gone a further call does nothing, so the walk starts once for each
    // meeting.
    if (!m_dialogRoot) return;
    closeDialogRoot();
    hideFriendCard();
    // The caption appears only after a successful request; a plain goodbye or a failed request
    // goes straight to the walk.
    if (m_friendPoint) showPassingCaption(vu::formatText(text("PUZZLE", "GET_FRIEND_POINT"), kFriendPoints));
    setState(STATE_WALK);
}

void ScenePuzzle::cbInvite(g2d::Ref*) {
    // The bar stays up until ncbInvite hides it, which it does first, whatever the outcome. The
    // friend dialog remains open underneath.
    vu::showLoadingBar(this);
    HttpRequest::Invite::friend_(LoginInfoModel::inst().key, QuestInfoModel::inst().assistingFriend.key,
                                 false, this, httpcallback_selector(ScenePuzzle::ncbInvite));
}

void ScenePuzzle::ncbInvite(const std::string& error, const Json::Value&) {
    vu::hideLoadingBar();
    if (!error.empty()) {
        // The error is itself the key of its message. Confirming leads to the goodbye, so a failed
        // request still lets the battle go on, without points.
        PopupDialog::addOKDialog(this, text("COMMON", "NOTICE"), text("ERROR", error.c_str()), this,
                                 menu_selector(ScenePuzzle::cbGoodByeFriend));
        return;
    }
    // Set before the dialog opens, since confirming it calls cbGoodByeFriend, which reads the
    // flag.
    m_friendPoint = true;
    PopupDialog::addOKDialog(this, "", text("SOCIAL", "DIALOG_INVITE_SUCCESS"), this,
                             menu_selector(ScenePuzzle::cbGoodByeFriend));
}

// --- one-time rule notices -------------------------------------------------------------------------------

void ScenePuzzle::showOneTimeNotice(const char* flag, const char* key) {
    // Unlike the new-block flags, this one is read from the settings at each call and has no copy
    // in memory. It is set before the alert opens, so a second call at once shows nothing.
    if (settings()->getBoolForKey(flag, false)) return;
    settings()->setBoolForKey(flag, true);
    PopupDialog::addAlertDialog(this, text("COMMON", "NOTICE"), text("WORLDBOSS", key));
}

void ScenePuzzle::cbBackAttackPopup() {
    showOneTimeNotice("backAttackTuto", "WB_POPUP_BACKATTACK");
}

void ScenePuzzle::cbHellBossTurnDownPopup(float) {
    // The float gives this the form of a timer callback; its value is not used.
    showOneTimeNotice("HellBossTurnDown", "WB_POPUP_TURN");
}

}  // namespace KRV
