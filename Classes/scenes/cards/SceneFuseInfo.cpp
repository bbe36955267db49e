/*
 * Shows the recipe book, a paged list of fusion recipes that can be narrowed to one class of
 * result card. The state is a filter and a page number; the filtered list and the page count are
 * derived from them each time the list is shown. Changing the page or the filter therefore updates
 * the state first and then refills the list and the page bar. On entry the shared recipe table is
 * used if it is loaded, otherwise it is requested and the reply fills the screen. The filtered
 * list points into that shared table and owns nothing.
 */
#include "scenes/cards/SceneFuseInfo.h"

#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "data/Card.h"
#include "data/MasterRecords.h"
#include "data/MasterTables.h"
#include "data/model/LoginInfoModel.h"
#include "frame/CardSummaryTexts.h"
#include "frame/GameData.h"
#include "frame/ScreenScene.h"
#include "net/HttpRequest/HttpRequestFuse.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/cards/CardScreenParts.h"
#include "scenes/entry/SceneHelp.h"
#include "ui/Button.h"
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

namespace {

using cardbook::picture;
using cardbook::shrinkTo;
using vu::text;

constexpr int kSmallView = 4;
constexpr float kPageBarFromBottom = 73;
constexpr int kLeft = vu::kAlignMiddle | vu::kAlignLeft;
constexpr int kRight = vu::kAlignMiddle | vu::kAlignRight;
const g2d::Color3B kDescriptionColour(166, 166, 166);

// The position in this array is the filter value: 0 shows all, and 1 to 4 are compared directly
// with a result card's cardClass. The same number is the row's tag in the chooser, so the order
// here must follow the card classes.
constexpr const char* kFilterTexts[] = {"FUSE_SORT_ALL", "FUSE_SORT_WARRIOR", "FUSE_SORT_WIZARD",
                                        "FUSE_SORT_ARCHER", "FUSE_SORT_THIEF"};

const std::vector<tag_fusionInfo>& sharedRecipes() {
    return GameData::getInstance()->getMasterTables().fusionRecipes();
}

}  // namespace

// Returns pointers into the given vector, in its order, so they are valid only while that vector
// is unchanged. Recipes without a result record are dropped for every filter, which is what lets
// the row code use the record without a null test.
std::vector<const tag_fusionInfo*> SceneFuseInfo::filtered(const std::vector<tag_fusionInfo>& recipes,
                                                           int filter) {
    std::vector<const tag_fusionInfo*> shown;
    for (const tag_fusionInfo& recipe : recipes) {
        if (!recipe.resultCard) continue;
        if (filter == 0 || recipe.resultCard->cardClass == filter) shown.push_back(&recipe);
    }
    return shown;
}

// Rounds up, so a partly filled last page counts: if a page held 10, then 21 recipes would give
// (21 + 9) / 10 = 3 pages. An empty list still has one page, which keeps the upper bound in
// showFuseList()'s clamp from falling below 1.
int SceneFuseInfo::pageCount(int count) {
    return count <= 0 ? 1 : (count + kRecipesPerPage - 1) / kRecipesPerPage;
}

SceneFuseInfo* SceneFuseInfo::create() {
    return initialisedScreen(new SceneFuseInfo(), kName);
}

g2d::Scene* SceneFuseInfo::scene() {
    return screenScene(create(), PopupStack::kLeave);
}

void SceneFuseInfo::onEnter() {
    tabIndex = kTabCards;
    SceneTabMenuBase::onEnter();
    showTabMenu();
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    GameData::getInstance()->setPrevPage(kName, 0);
    for (const char* sheet :
         {"common.plist", "fuse.plist", "number.plist", "quest.plist", "hellgate_new.plist",
          "battle_new.plist", "roulette.plist", "commonlabel.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    const float height = ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
    // The list is made before the recipes are known, because ncbGetFuseList() fills it later
    // without creating it.
    list_ = CardScreenParts::addClippedList(this, height - kListHeightMargin, kListY, 5).list;
    drawHeader();
    // Each entry starts with all classes on page 1, which agrees with the first filter text that
    // drawHeader() has just put on the selector.
    filter_ = 0;
    currentPage_ = 1;
    // The list comes before the page bar, since showFuseList() works out the page count that
    // showFusePage() displays.
    if (!sharedRecipes().empty()) {
        showFuseList();
        showFusePage();
        return;
    }
    vu::showLoadingBar(this);
    HttpRequest::Fuse::getFuseInfo(LoginInfoModel::inst().key, this,
                                   httpcallback_selector(SceneFuseInfo::ncbGetFuseList));
}

void SceneFuseInfo::drawHeader() {
    g2d::Node* header = cardbook::addHeader(this, "topic_with_back.png", text("FUSE", "FUSE_INFO"));
    cardbook::addHelpButton(header, this, menu_selector(SceneFuseInfo::cbHelp));
    vu::Button* selector = vu::addButton(
        header, picture("list_selectbox.png"), picture("list_selectbox_down.png"), this,
        menu_selector(SceneFuseInfo::cbOpenSortList), g2d::Point(60, header->getContentSize().height / 2), 3,
        kLeft, cardbook::kButtonPriority, false);
    selector->setName("filter");
    // Kept in a member so that closeChooser() can change the text without drawing the header
    // again.
    filterLabel_ = vu::addLabel(selector, text("FUSE", kFilterTexts[0]), nullptr, 10, vu::kWhite,
                                g2d::Point(selector->getContentSize().width / 2 - 6, 0), 4, vu::kAlignCenter);
    shrinkTo(filterLabel_, 45);
}

void SceneFuseInfo::ncbGetFuseList(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    // After an error the screen keeps its header and an empty list without a page bar. The table
    // stays unloaded, so the next entry sends the request again.
    if (!error.empty()) return;
    // Has to come first: showFuseList() reads the shared table and would otherwise still find it
    // empty.
    GameData::getInstance()->loadTableFuseInfo();
    showFuseList();
    showFusePage();
}

// --- rows -------------------------------------------------------------------------------------------------

void SceneFuseInfo::makeSortList() {
    // Built anew for each showing of the list, so the pointers are taken from the table as it is
    // now.
    sorted_ = filtered(sharedRecipes(), filter_);
}

void SceneFuseInfo::showFuseList() {
    makeSortList();
    totalPages_ = pageCount(static_cast<int>(sorted_.size()));
    // Keeps the page valid when the filtered list has become shorter than the page last shown.
    currentPage_ = std::clamp(currentPage_, 1, totalPages_);
    list_->clearAllcreate();
    vu::TableNode* description = vu::TableNode::create();
    const g2d::Sprite* glass = picture("box_glass2.png");
    // The row is at least 40 high, the height of the text area placed in it, even if the glass
    // picture is lower.
    description->setContentSize(g2d::Size(kDesignWidth, std::max(40.0f, glass->getContentSize().height)));
    const g2d::Point middle(kDesignWidth / 2, description->getContentSize().height / 2);
    vu::addSprite(description, picture("box_glass2.png"), middle, 0, vu::kAlignCenter);
    vu::addLabel(description, text("FUSE", "FUSE_INFO_DES"), nullptr, 10, kDescriptionColour, middle,
                 g2d::Size(280, 40), g2d::TextHAlignment::CENTER, 1, vu::kAlignCenter)
        ->setName("description");
    list_->push_back(description);
    // Pages count from 1 and the list from 0, so page 1 starts at index 0. The test against the
    // list's size in the loop ends a last page that is not full.
    const std::size_t first = static_cast<std::size_t>(currentPage_ - 1) * kRecipesPerPage;
    for (std::size_t i = first; i < sorted_.size() && i < first + kRecipesPerPage; ++i)
        addRecipeRow(*sorted_[i]);
}

void SceneFuseInfo::addRecipeRow(const tag_fusionInfo& recipe) {
    vu::TableNode* row = vu::TableNode::create();
    // The tag and the name are what shownRecipeKeys() reads back. The description row has no such
    // name and is passed over there.
    row->setTag(recipe.key);
    row->setName("recipe");
    g2d::Sprite* box = picture("fuse_info_box.png");
    const g2d::Size size = box->getContentSize();
    row->setContentSize(g2d::Size(kDesignWidth, size.height));
    vu::addSprite(row, box, g2d::Point(kDesignWidth / 2, size.height / 2), 0, vu::kAlignCenter);
    // Both helpers add to the box, not to the row, so their coordinates are relative to the box
    // picture and move with it.
    addRecipeResult(box, recipe);
    addIngredients(box, recipe);
    list_->push_back(row);
}

void SceneFuseInfo::addRecipeResult(g2d::Node* box, const tag_fusionInfo& recipe) {
    // Safe to dereference only because filtered() has dropped recipes without a result record. A
    // recipe from another source would need its own test.
    const BaseCard& base = *recipe.resultCard;
    const float h = box->getContentSize().height;
    const float w = box->getContentSize().width;
    // Without a view the thumbnail is simply left out, and the texts keep their places.
    if (g2d::Node* thumb = Card::createCardView(recipe.resultCardId, kSmallView)) {
        vu::setAnchorAlignment(thumb, vu::kAlignCenter, g2d::Point(43, h - 71));
        box->addChild(thumb, 1);
    }
    shrinkTo(vu::addLabel(box, base.name, nullptr, 12, vu::kYellow, g2d::Point(10, h - 12), 1, kLeft), 200);
    if (const CardSummary::ClassMarks* marks = CardSummary::classMarks(base.cardClass)) {
        vu::addSprite(box, picture(marks->caption), g2d::Point(92, h - 32), 1, kLeft);
        vu::addSprite(box, picture(marks->mark), g2d::Point(w - 15, h - 32), 1, kRight);
    }
    // The four labels lie 20 apart, from h - 52 down to h - 112. The stats use the same formula
    // for the first two lines, and the skill texts use the fixed offsets 92 and 112 for the last
    // two, so a change of the spacing has to be made in each place.
    const char* labels[] = {"att_mi.png", "hp_mi.png", "skill_mi.png", "battle_skill_mi.png"};
    for (int i = 0; i < 4; ++i)
        vu::addSprite(box, picture(labels[i]), g2d::Point(92, h - 52 - 20.0f * static_cast<float>(i)), 1,
                      kLeft);
    const bool fighter = !Card::isOnlySourceCard(base.values());
    GameData* game = GameData::getInstance();
    // The level 1 figures, or 0 for a card that isOnlySourceCard() reports.
    const int stats[] = {fighter ? game->getCardATK(base.atkRow, 1) : 0,
                         fighter ? game->getCardHP(base.hpRow, 1) : 0};
    for (int i = 0; i < 2; ++i) {
        GxLabelNumber* number =
            GxLabelNumber::createWithSpriteFrameNameFormat("num_stat_%d.png", 0, false, false, 1);
        number->setNumber(stats[i]);
        number->setName(i == 0 ? "atk" : "hp");
        number->setAnchorPoint(g2d::Vec2(1, 0.5f));
        number->setPosition(g2d::Point(w - 15, h - 52 - 20.0f * static_cast<float>(i)));
        box->addChild(number, 1);
    }
    const std::string nothing = text("BATTLE_SK_NEW", "BA_NOTHING");
    const std::string skill =
        base.skill < 1 ? nothing : text("CARD", "UNIT_SKILL_" + std::to_string(base.skill));
    shrinkTo(vu::addLabel(box, skill, nullptr, 10, vu::kWhite, g2d::Point(w - 15, h - 92), 1, kRight), 150);
    // battleSkill counts from 1 and the lookup from 0, so a value of 1 asks for row 0. Both a
    // value of 0 and a row that is not found end in the "nothing" text.
    const tag_tableBattleSikillNew* battle =
        base.battleSkill > 0 ? game->getMasterTables().getBattleSkillNew(base.battleSkill - 1) : nullptr;
    shrinkTo(vu::addLabel(box, battle ? text("BATTLE_SK_NEW", battle->NAME) : nothing, nullptr, 10,
                          vu::kWhite, g2d::Point(w - 15, h - 112), 1, kRight),
             100);
}

void SceneFuseInfo::addIngredients(g2d::Node* box, const tag_fusionInfo& recipe) {
    const int ingredients[] = {recipe.c1, recipe.c2, recipe.c3, recipe.c4};
    for (int k = 0; k < 4; ++k) {
        // An unused ingredient is skipped but keeps its place, as x depends on k: the columns are
        // at 43, 113, 183 and 253 whatever the others hold.
        if (ingredients[k] <= 0) continue;
        const float x = 43 + 70.0f * static_cast<float>(k);
        if (g2d::Node* thumb = Card::createCardView(ingredients[k], kSmallView)) {
            thumb->setScale(0.9f);
            thumb->setName("ingredient");
            thumb->setTag(ingredients[k]);
            vu::setAnchorAlignment(thumb, vu::kAlignCenter, g2d::Point(x, 62));
            box->addChild(thumb, 1);
        }
        // The name is looked up apart from the thumbnail, so one can appear without the other. An
        // id without a base record gets an empty label.
        const BaseCard* base = GameData::getInstance()->getBaseCard(ingredients[k]);
        shrinkTo(vu::addLabel(box, base ? base->name : "", nullptr, 9, vu::kOrange, g2d::Point(x, 9), 1,
                              vu::kAlignCenter),
                 60);
    }
}

// Reads the keys back from the rows in the list, so it reports what the current page shows and not
// the whole filtered list. Before the list is made the result is empty.
std::vector<int> SceneFuseInfo::shownRecipeKeys() const {
    std::vector<int> keys;
    if (!list_) return keys;
    for (int r = 0; r < list_->childrenCount(); ++r)
        if (const vu::TableNode* row = list_->childAtIndex(r); row && row->getName() == "recipe")
            keys.push_back(row->getTag());
    return keys;
}

// --- page bar and paging ----------------------------------------------------------------------------------

void SceneFuseInfo::showFusePage() {
    // The old strip is removed first, because this runs again after a change of filter and would
    // otherwise leave two bars on the screen.
    if (pageBar_.strip) pageBar_.strip->removeFromParent();
    pageBar_ = cardbook::addPageBar(this, kPageBarFromBottom, this, menu_selector(SceneFuseInfo::cbPrevPage),
                                    menu_selector(SceneFuseInfo::cbNextPage));
    pageBar_.show(currentPage_, totalPages_);
}

void SceneFuseInfo::cbNextPage(g2d::Ref* /*sender*/) {
    // Refuses to go past the last page. The page count can be shown before the list is refilled,
    // because turning a page does not change the filter.
    if (currentPage_ >= totalPages_) return;
    ++currentPage_;
    pageBar_.show(currentPage_, totalPages_);
    showFuseList();
}

void SceneFuseInfo::cbPrevPage(g2d::Ref* /*sender*/) {
    // Page 1 is the lowest, so the start index in showFuseList() never goes negative.
    if (currentPage_ <= 1) return;
    --currentPage_;
    pageBar_.show(currentPage_, totalPages_);
    showFuseList();
}

// --- class chooser ----------------------------------------------------------------------------------------

void SceneFuseInfo::cbOpenSortList(g2d::Ref* /*sender*/) {
    // One chooser at a time: a second one would overwrite the pointer and leave the first on
    // screen with nothing to close it.
    if (chooser_) return;
    vu::Button* shade = cardbook::addChooserShade(this, this, menu_selector(SceneTabMenuBase::cbGrabEvent));
    chooser_ = shade;
    // One height per filter value, 50 apart with "all" at the top. This array and kFilterTexts
    // have five entries each, so kClassCount must not be above 4, and a new class needs an entry
    // in both.
    const float rows[] = {385, 335, 285, 235, 185};
    for (int tag = 0; tag <= kClassCount; ++tag)
        cardbook::addChooserRow(shade, text("FUSE", kFilterTexts[tag]), tag, rows[tag], this,
                                menu_selector(SceneFuseInfo::cbCloseSortList));
    cardbook::addChooserCancel(shade, kCancelTag, this, menu_selector(SceneFuseInfo::cbCloseSortList));
}

void SceneFuseInfo::cbCloseSortList(g2d::Ref* sender) {
    closeChooser(CardScreenParts::tagOf(sender, kCancelTag));
}

// The common end of a choice, a cancel and the back key. The chooser goes away in each case, and
// clearing the pointer allows it to be opened again.
void SceneFuseInfo::closeChooser(int tag) {
    if (chooser_) chooser_->removeFromParent();
    chooser_ = nullptr;
    // A tag outside the filter range changes nothing, and neither does choosing the present
    // filter, which also keeps the current page. kCancelTag must lie outside 0 to kClassCount, or
    // cancelling could select a class.
    if (tag < 0 || tag > kClassCount || tag == filter_) return;
    filter_ = tag;
    // Back to the first page, since a page number from the old filter means nothing in the new
    // list.
    currentPage_ = 1;
    if (filterLabel_) {
        filterLabel_->setString(text("FUSE", kFilterTexts[tag]));
        shrinkTo(filterLabel_, 45);
    }
    showFuseList();
    // The page bar is made again after the list, because the new filter usually changes the page
    // count.
    showFusePage();
}

void SceneFuseInfo::cbHelp(g2d::Ref* /*sender*/) {
    SceneHelp::mode = 4;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHelp::scene());
}

void SceneFuseInfo::keyBackClicked() {
    // With the chooser open the back key only closes it, and the filter stays as it was. A second
    // press leaves the screen by the base class's rule.
    if (chooser_) {
        closeChooser(kCancelTag);
        return;
    }
    SceneTabMenuBase::keyBackClicked();
}

}  // namespace KRV
