/*
 * Runs the fusion screen, from choosing four owned cards to receiving the server's reply. The
 * chosen keys live in statics because picking or clearing a card replaces the whole scene, and a
 * flag set before entry decides whether they survive it. Entering removes keys whose card is gone,
 * then draws at once or first asks for the recipe table. The preview, the fuse button and the
 * request each work out the matching recipe afresh from the keys. A successful reply hands over to
 * the animation, while a failed one leaves the screen ready for another try.
 */
#include "scenes/cards/SceneFuse.h"

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Frame.h"
#include "data/Card.h"
#include "data/MasterRecords.h"
#include "data/MasterTables.h"
#include "data/model/FuseModel.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/ReplyAccess.h"
#include "frame/CardSummaryTexts.h"
#include "frame/GameData.h"
#include "frame/ScreenScene.h"
#include "net/HttpConnector.h"
#include "net/HttpRequest/HttpRequestFuse.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/cards/CardBookParts.h"
#include "scenes/cards/CardScreenParts.h"
#include "scenes/cards/SceneFuseInfo.h"
#include "scenes/cards/SceneMyPageCardList.h"
#include "scenes/entry/SceneHelp.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/GxLabelNumber.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuClip.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"

namespace KRV {

int SceneFuse::curCardIndex = -1;
std::array<std::string, SceneFuse::kMaterialSlots> SceneFuse::subCardKey;
bool SceneFuse::saveSelectedCards = false;
SceneFuse* SceneFuse::staticSceneFuse = nullptr;

namespace {

using cardbook::picture;
using cardbook::shrinkTo;
using vu::text;

constexpr int kMediumView = 3;
constexpr float kRowGap = 5;
constexpr float kPreviewHeight = 150;
constexpr float kActionHeight = 270;
const g2d::Color3B kNameColour(240, 167, 0);
const g2d::Color3B kSkillColour(102, 205, 170);
const g2d::Color3B kBattleSkillColour(255, 255, 0);
const g2d::Color3B kDescriptionColour(166, 166, 166);

// The ingredient ids of a recipe, c1 to c4.
std::array<int, 4> ingredientsOf(const tag_fusionInfo& recipe) {
    return {recipe.c1, recipe.c2, recipe.c3, recipe.c4};
}

// Places the ids on the recipe's ingredients, each on the first free one equal to it; the free flags
// left, or nothing when some id finds no place.
bool placeAll(const tag_fusionInfo& recipe, const std::vector<int>& ids, std::array<bool, 4>& free) {
    // Taking the first equal ingredient is enough without trying other placements, because equal
    // ingredients are interchangeable.
    const std::array<int, 4> ingredients = ingredientsOf(recipe);
    // Every flag is set again here, so what the caller passed in has no effect.
    free = {true, true, true, true};
    for (int id : ids) {
        bool placed = false;
        // The loop stops at the first place found, so one id uses up one ingredient. With
        // ingredients 5, 5, 7, 9 and ids 5, 7, the second 5 and the 9 stay free.
        for (std::size_t i = 0; i < ingredients.size() && !placed; ++i) {
            if (free[i] && ingredients[i] == id) {
                free[i] = false;
                placed = true;
            }
        }
        // The flags are only partly worked out at this point, so a caller must not read them after
        // false.
        if (!placed) return false;
    }
    return true;
}

// A reference to the shared table, not a copy. Recipe pointers found through it point into that
// vector and should not be kept across a reload of the table.
const std::vector<tag_fusionInfo>& sharedRecipes() {
    return GameData::getInstance()->getMasterTables().fusionRecipes();
}

}  // namespace

// --- matching ---------------------------------------------------------------------------------------------

const tag_fusionInfo* SceneFuse::matchRecipe(const std::vector<tag_fusionInfo>& recipes,
                                             const std::array<int, kMaterialSlots>& cardIds) {
    std::vector<int> ids;
    for (int id : cardIds)
        if (id != 0) ids.push_back(id);
    // Four ids have to remain after the zeros are dropped. Placing four ids on four ingredients
    // leaves none free, so placeAll() succeeding below already means a complete match.
    if (ids.size() != kMaterialSlots) return nullptr;
    for (const tag_fusionInfo& recipe : recipes) {
        if (!recipe.resultCard) continue;
        std::array<bool, 4> free{};
        if (placeAll(recipe, ids, free)) return &recipe;
    }
    return nullptr;
}

// Works on a partial choice, unlike matchRecipe(). For a recipe of 5, 5, 7, 9 with 5 and 7 chosen,
// another 5 or a 9 is accepted but a second 7 is not. With nothing chosen every ingredient is
// open, and with four chosen none is, so the answer is false.
bool SceneFuse::recipeAcceptsCard(const std::vector<tag_fusionInfo>& recipes,
                                  const std::vector<int>& chosenIds, int cardId) {
    for (const tag_fusionInfo& recipe : recipes) {
        if (!recipe.resultCard) continue;
        std::array<bool, 4> free{};
        if (!placeAll(recipe, chosenIds, free)) continue;
        const std::array<int, 4> ingredients = ingredientsOf(recipe);
        for (std::size_t i = 0; i < ingredients.size(); ++i)
            if (free[i] && ingredients[i] == cardId) return true;
    }
    return false;
}

// Looks the cards up again on each call, so the result follows the present keys with nothing to
// keep in step. A slot whose card is not found keeps id 0, which makes matchRecipe() return null.
// Callers have to handle null as the normal state of a half-filled screen.
const tag_fusionInfo* SceneFuse::slotRecipe() const {
    std::array<int, kMaterialSlots> ids{};
    for (std::size_t slot = 0; slot < ids.size(); ++slot)
        if (const Card* card = GameData::getInstance()->getCard(subCardKey[slot])) ids[slot] = card->id;
    return matchRecipe(sharedRecipes(), ids);
}

int SceneFuse::getFuseKey() const {
    const tag_fusionInfo* recipe = slotRecipe();
    return recipe ? recipe->key : 0;
}

int SceneFuse::getFuseCard() const {
    const tag_fusionInfo* recipe = slotRecipe();
    return recipe ? recipe->resultCardId : 0;
}

// --- entering ---------------------------------------------------------------------------------------------

void SceneFuse::resetStatics() {
    curCardIndex = -1;
    clearAllCardKey();
    saveSelectedCards = false;
    staticSceneFuse = nullptr;
}

void SceneFuse::clearAllCardKey() {
    subCardKey.fill("");
}

SceneFuse* SceneFuse::create() {
    return initialisedScreen(new SceneFuse(), kName);
}

SceneFuse::~SceneFuse() {
    // The pointer is cleared only if it still names this screen. After a rebuild it may already
    // name the newer one, which must stay reachable for the recipe reply.
    if (staticSceneFuse == this) staticSceneFuse = nullptr;
}

g2d::Scene* SceneFuse::scene() {
    return screenScene(create(), PopupStack::kLeave);
}

void SceneFuse::onEnter() {
    // Registered before any request is sent, because ncbSceneFuse() finds the screen to draw
    // through this pointer.
    staticSceneFuse = this;
    // The sheets are loaded before drawScene() can run, as the drawing code asks for its pictures
    // by name.
    for (const char* sheet : {"common.plist", "fuse.plist", "hellgate_new.plist", "hellgate.plist",
                              "number.plist", "battle_new.plist", "commonlabel.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    tabIndex = kTabMore;
    SceneTabMenuBase::onEnter();
    showTabMenu();
    GameData::getInstance()->setPrevPage(kName, 0);
    // The flag works for one entry: it is used up here, so a later visit starts with empty slots
    // unless it is set again.
    if (saveSelectedCards)
        saveSelectedCards = false;
    else
        clearAllCardKey();
    // Runs after the keys are kept or cleared and before any drawing, so the slots and the recipe
    // match see only keys that still have a card.
    findSlotCards();
    // With the recipes already loaded the screen is drawn without a request. Otherwise nothing but
    // the tab menu and the loading bar is set up here, and ncbSceneFuse() does the drawing.
    if (!sharedRecipes().empty()) {
        drawScene();
        return;
    }
    vu::showLoadingBar(this);
    HttpRequest::Fuse::getFuseInfo(LoginInfoModel::inst().key, this,
                                   httpcallback_selector(SceneFuse::ncbSceneFuse));
}

void SceneFuse::onExit() {
    // The same test as in the destructor: a screen that leaves late must not unregister its
    // successor.
    if (staticSceneFuse == this) staticSceneFuse = nullptr;
    SceneTabMenuBase::onExit();
}

// A key whose card is gone (sold or fused since) is an empty slot.
void SceneFuse::findSlotCards() {
    for (std::string& key : subCardKey)
        if (!key.empty() && !GameData::getInstance()->getCard(key)) key.clear();
}

void SceneFuse::ncbSceneFuse(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    // After an error the table is not loaded and the screen stays undrawn. The next entry finds
    // the list still empty and asks again.
    if (!error.empty()) return;
    // Loaded before the check for a running screen, so a reply that arrives after the player left
    // still serves the next entry. The drawing below goes to the registered screen, which need not
    // be the object that sent the request, and isDrawn() keeps it from being drawn twice.
    GameData::getInstance()->loadTableFuseInfo();
    // The reply may come after the player left: only a fusion screen on stage draws it.
    if (staticSceneFuse && staticSceneFuse->isRunning() && !staticSceneFuse->isDrawn())
        staticSceneFuse->drawScene();
}

// --- drawing ----------------------------------------------------------------------------------------------

void SceneFuse::drawScene() {
    // Takes the previous list off the stage, so drawing again does not stack a second one over it.
    if (listClip_) listClip_->removeFromParent();
    const float height = ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
    drawHeader();
    const CardScreenParts::ClippedList made =
        CardScreenParts::addClippedList(this, height - kListHeightMargin, kListY, kRowGap);
    list_ = made.list;
    listClip_ = made.clip;
    list_->push_back(drawPreviewRow());
    list_->push_back(drawActionRow());
}

void SceneFuse::drawHeader() {
    // The header is found by the name given below, which lets a second drawing replace it.
    if (g2d::Node* old = getChildByName("header")) old->removeFromParent();
    g2d::Node* header = cardbook::addHeader(this, "topic_with_back.png", text("FUSE", "FUSE"));
    header->setName("header");
    cardbook::addHelpButton(header, this, menu_selector(SceneFuse::cbHelp));
}

vu::TableNode* SceneFuse::drawPreviewRow() {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kDesignWidth, kPreviewHeight));
    preview_ = row;
    const tag_fusionInfo* recipe = slotRecipe();
    const float middle = kPreviewHeight / 2;
    // The card back stands in both when no recipe matches and when no view can be made for the
    // result card. The node's name follows the recipe alone, so in the second case it is still
    // "result".
    g2d::Node* shown = recipe ? Card::createCardView(recipe->resultCardId, kMediumView) : nullptr;
    if (!shown) shown = picture("card_back.png");
    shown->setName(recipe ? "result" : "back");
    shown->setScale(0.85f);
    vu::setAnchorAlignment(shown, vu::kAlignCenter, g2d::Point(75, middle));
    row->addChild(shown, 1);
    addPreviewDetails(row, recipe, 150, kPreviewHeight - 15);
    return row;
}

// Fills the text side of the preview, also without a recipe: base is then null, the name and class
// marks are left out, the stats show 0 and both skills show the "nothing" text. This keeps the
// layout the same before and after a match.
void SceneFuse::addPreviewDetails(g2d::Node* row, const tag_fusionInfo* recipe, float x, float top) {
    const BaseCard* base = recipe ? recipe->resultCard : nullptr;
    // A card that isOnlySourceCard() reports is treated as having no stats or skills, so it gets
    // the same zeros and "nothing" texts as an empty preview. Since the flag is false for a null
    // base, the reads of base behind it need no test of their own.
    const bool fighter = base && !Card::isOnlySourceCard(base->values());
    constexpr int kLeft = vu::kAlignMiddle | vu::kAlignLeft;
    constexpr int kRight = vu::kAlignMiddle | vu::kAlignRight;
    const float right = kDesignWidth - 15;
    if (base) {
        shrinkTo(vu::addLabel(row, base->name, nullptr, 13, kNameColour, g2d::Point(x, top), 1, kLeft), 110);
        if (const CardSummary::ClassMarks* marks = CardSummary::classMarks(base->cardClass)) {
            vu::addSprite(row, picture(marks->caption), g2d::Point(x, top - 22), 1, kLeft);
            vu::addSprite(row, picture(marks->mark), g2d::Point(right, top), 1, kRight)->setScale(0.6f);
        }
    }
    GameData* game = GameData::getInstance();
    // The figures are those of level 1, read through the record's own growth rows.
    const int atk = fighter ? game->getCardATK(base->atkRow, 1) : 0;
    const int hp = fighter ? game->getCardHP(base->hpRow, 1) : 0;
    const float lines[] = {top - 44, top - 66, top - 88, top - 110};
    vu::addSprite(row, picture("att_mi.png"), g2d::Point(x, lines[0]), 1, kLeft);
    vu::addSprite(row, picture("hp_mi.png"), g2d::Point(x, lines[1]), 1, kLeft);
    vu::addSprite(row, picture("skill_mi.png"), g2d::Point(x, lines[2]), 1, kLeft);
    vu::addSprite(row, picture("battle_skill_mi.png"), g2d::Point(x, lines[3]), 1, kLeft);
    for (int i = 0; i < 2; ++i) {
        GxLabelNumber* number =
            GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_%d.png", 0, false, false, 1);
        number->setNumber(i == 0 ? atk : hp);
        number->setName(i == 0 ? "atk" : "hp");
        // Anchored at its right edge, so a longer number grows to the left and stays lined up with
        // the skill texts below.
        number->setAnchorPoint(g2d::Vec2(1, 0.5f));
        number->setPosition(g2d::Point(right, lines[i]));
        row->addChild(number, 1);
    }
    const std::string nothing = text("BATTLE_SK_NEW", "BA_NOTHING");
    std::string skill = nothing;
    g2d::Color3B skillColour = vu::kWhite;
    // Skill 0 means none. Otherwise the text is the skill's name followed by its turn value in
    // brackets.
    if (fighter && base->skill != 0) {
        skill = vu::formatText("%s(%d)",
                               {vu::FormatArg(text("CARD", "UNIT_SKILL_" + std::to_string(base->skill))),
                                vu::FormatArg(base->skillTurn)});
        skillColour = kSkillColour;
    }
    g2d::LabelTTF* skillLabel =
        vu::addLabel(row, skill, nullptr, 11, skillColour, g2d::Point(right, lines[2]), 1, kRight);
    skillLabel->setName("skill");
    shrinkTo(skillLabel, 110);
    std::string battleSkill = nothing;
    g2d::Color3B battleColour = vu::kWhite;
    // battleSkill counts from 1 with 0 for none, while the lookup counts from 0: a value of 5 asks
    // for row 4. A null row leaves the "nothing" text and the white colour in place.
    const tag_tableBattleSikillNew* row2 =
        fighter && base->battleSkill > 0 ? game->getMasterTables().getBattleSkillNew(base->battleSkill - 1)
                                         : nullptr;
    if (row2) {
        battleSkill = text("BATTLE_SK_NEW", row2->NAME);
        battleColour = kBattleSkillColour;
    }
    g2d::LabelTTF* battleLabel =
        vu::addLabel(row, battleSkill, nullptr, 11, battleColour, g2d::Point(right, lines[3]), 1, kRight);
    battleLabel->setName("battleSkill");
    shrinkTo(battleLabel, 110);
}

vu::TableNode* SceneFuse::drawActionRow() {
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kDesignWidth, kActionHeight));
    // Heights count up from the bottom of the row. With kActionHeight at 270 the buttons lie at
    // 248, the slots at 175, the caption at 115 and the description at 55.
    const float buttonsY = kActionHeight - 22;
    vu::Button* book = GameData::addBlueButton(
        row, text("FUSE", "FUSE_INFO"), this, menu_selector(SceneFuse::cbFuseInfo),
        g2d::Point(kDesignWidth / 2 - 50, buttonsY), 1, vu::kAlignCenter, cardbook::kButtonPriority, false);
    book->setName("book");
    fuseButton_ = GameData::addBlueButton(row, text("FUSE", "FUSE"), this, menu_selector(SceneFuse::cbFuse),
                                          g2d::Point(kDesignWidth / 2 + 50, buttonsY), 1, vu::kAlignCenter,
                                          cardbook::kButtonPriority, false);
    fuseButton_->setName("fuse");
    // The button is off unless the four slots match a recipe. It is not updated in place when a
    // slot changes, since rebuild() makes a new screen and comes through here again.
    if (!slotRecipe()) fuseButton_->setOff();
    const float slotsY = kActionHeight - 95;
    for (int slot = 0; slot < kMaterialSlots; ++slot) addSlot(row, slot, slotsY);
    const float captionY = kActionHeight - 155;
    vu::addLabel(row, text("FUSE", "FUSE_DES_TOPIC"), nullptr, 12, kNameColour,
                 g2d::Point(kDesignWidth / 2, captionY), 1, vu::kAlignCenter);
    vu::addLabel(row, text("FUSE", "FUSE_DES"), nullptr, 12, kDescriptionColour,
                 g2d::Point(kDesignWidth / 2, captionY - 60), g2d::Size(kDesignWidth - 20, 100),
                 g2d::TextHAlignment::LEFT, 1, vu::kAlignCenter);
    return row;
}

void SceneFuse::addSlot(g2d::Node* row, int slot, float y) {
    const Card* card = GameData::getInstance()->getCard(subCardKey[static_cast<std::size_t>(slot)]);
    g2d::Node* shown = card ? cardbook::cardViewForButton(card->id, 4) : nullptr;
    // An empty slot, or a card for which no view can be made, shows the card back with the add
    // sign on it. The name set below depends on the card, so a slot without a view can still be
    // "filled".
    if (!shown) {
        shown = picture("card_t_back.png");
        const g2d::Size size = shown->getContentSize();
        vu::addSprite(shown, picture("addimg.png"), g2d::Point(size.width / 2, size.height / 2), 1,
                      vu::kAlignCenter)
            ->setScale(0.46f);
    }
    // The slots are 73 apart, at x = 50, 123, 196 and 269.
    vu::Button* button = vu::addButton(row, shown, nullptr, this, menu_selector(SceneFuse::cbCards),
                                       g2d::Point(50 + 73.0f * static_cast<float>(slot), y), 1,
                                       vu::kAlignCenter, cardbook::kButtonPriority, false);
    // The tag carries the slot number to cbCards(), which subtracts the base again: slots 0 to 3
    // have tags 100 to 103.
    button->setTag(kSlotButtonTagBase + slot);
    button->setName(card ? "filled" : "empty");
    button->clickSound = "ew_btn_01.mp3";
    slotButtons_[static_cast<std::size_t>(slot)] = button;
}

vu::Button* SceneFuse::getSlotButton(int slot) const {
    // A slot outside 0 to 3 gives null, as does a valid slot before the screen has been drawn.
    return slot >= 0 && slot < kMaterialSlots ? slotButtons_[static_cast<std::size_t>(slot)] : nullptr;
}

// --- slots ------------------------------------------------------------------------------------------------

void SceneFuse::cbCards(g2d::Ref* sender) {
    const auto* node = dynamic_cast<g2d::Node*>(sender);
    // A sender that is not a node gives -1, which the range test below refuses along with foreign
    // tags. A tap is also ignored while a reply is awaited or the blocking layer is up, so the
    // keys cannot change under a running fusion.
    const int slot = node ? node->getTag() - kSlotButtonTagBase : -1;
    if (slot < 0 || slot >= kMaterialSlots || blocking_ || requestPending_) return;
    curCardIndex = slot;
    // A tap on a filled slot empties it, and it takes a second tap to choose another card. Only an
    // empty slot leads to the picker.
    if (!subCardKey[static_cast<std::size_t>(slot)].empty()) {
        clearSubCard(slot);
        return;
    }
    // The previous page and the list type are statics or shared state and are set before the
    // picker's scene is built. The other slots' keys stay in subCardKey meanwhile, but onEnter()
    // keeps them only if saveSelectedCards is set by the time this screen is entered again.
    GameData::getInstance()->setPrevPage(kName, 0);
    SceneMyPageCardList::type = 8;
    ZR_ENGINE::ZR_Engine::changeScene(SceneMyPageCardList::scene());
}

void SceneFuse::clearSubCard(int slot) {
    subCardKey[static_cast<std::size_t>(slot)].clear();
    // Must be set before rebuild(): without it the new screen's onEnter() would empty the other
    // three slots as well.
    saveSelectedCards = true;
    rebuild();
}

// Replaces the whole scene instead of updating single nodes, so the preview, the button state and
// the slots are all derived again from the keys. The present screen should not be used after this
// call.
void SceneFuse::rebuild() {
    ZR_ENGINE::ZR_Engine::changeScene(SceneFuse::scene());
}

void SceneFuse::cbFuseInfo(g2d::Ref* /*sender*/) {
    // Leaving is refused while a reply is awaited, because the request names this object as its
    // receiver, and also while the blocking layer is up. The help button and the back key follow
    // the same rule.
    if (blocking_ || requestPending_) return;
    ZR_ENGINE::ZR_Engine::changeScene(SceneFuseInfo::scene());
}

void SceneFuse::cbHelp(g2d::Ref* /*sender*/) {
    if (blocking_ || requestPending_) return;
    // Set before the scene is built, since mode is a static that the help screen is opened with.
    SceneHelp::mode = 4;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHelp::scene());
}

void SceneFuse::keyBackClicked() {
    if (blocking_ || requestPending_) return;
    SceneTabMenuBase::keyBackClicked();
}

// --- the request ------------------------------------------------------------------------------------------

void SceneFuse::cbFuse(g2d::Ref* /*sender*/) {
    const tag_fusionInfo* recipe = slotRecipe();
    // The recipe is matched again at the tap instead of relying on the button being off. The
    // pending flag turns away a second tap before the first reply, which would send the same four
    // cards twice.
    if (!recipe || requestPending_ || blocking_) return;
    requestPending_ = true;
    vu::showLoadingBar(this);
    // The keys go out in slot order, not in the order of the recipe's ingredients. The recipe's
    // own key is sent beside them.
    HttpRequest::Fuse::getFuseMix(LoginInfoModel::inst().key, recipe->key, subCardKey[0], subCardKey[1],
                                  subCardKey[2], subCardKey[3], this,
                                  httpcallback_selector(SceneFuse::ncbFuse));
}

void SceneFuse::ncbFuse(const std::string& error, const Json::Value& data) {
    vu::hideLoadingBar();
    // Cleared before the error test, so after a failed request the buttons work again and the
    // chosen cards are still in their slots.
    requestPending_ = false;
    if (!error.empty()) return;
    // A reply without the granted card reveals nothing rather than an earlier fusion's card.
    if (const Json::Value* card = memberOf(data, "result_card"); !card || !card->isObject())
        FuseModel::inst().resultCard = CardModel();
    // Switched off before the animation starts, so the same four cards cannot be sent again from
    // this screen.
    if (fuseButton_) fuseButton_->setOff();
    cbStartFuse();
}

}  // namespace KRV
