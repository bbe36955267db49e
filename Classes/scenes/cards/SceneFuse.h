#pragma once

#include <json/json.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

namespace ZR_ENGINE {
class ZR_Frame;
}

namespace KRV {

class BaseCard;
struct tag_fusionInfo;

// Fusion by recipe: four owned cards whose card ids match a recipe's four ingredients become the
// recipe's result. The slots live in statics while the card picker fills them; the recipe table is
// asked for once, while the shared list is empty.
//
// Sections, each in its own file:
//   matching, entering, drawing, slots, the request   scenes/cards/SceneFuse.cpp
//   the fusion animation and the reveal               scenes/cards/SceneFuseReveal.cpp
class SceneFuse : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneFuse";
    static constexpr int kMaterialSlots = 4;
    static constexpr int kSlotButtonTagBase = 100;
    static constexpr int kBlockingPriority = -129;
    static constexpr float kAnimationSeconds = 3.0f;
    static constexpr float kSkipAfterSeconds = 1.5f;

    // The material slot the picker fills, 0 to 3 (-1 none).
    static int curCardIndex;
    // The owned card key of each slot, "" for an empty one; sent in this order.
    static std::array<std::string, kMaterialSlots> subCardKey;
    // The next entry keeps the keys (and clears the flag).
    static bool saveSelectedCards;
    // The fusion screen that entered last; the recipe reply draws on it while it is on stage.
    static SceneFuse* staticSceneFuse;
    static void resetStatics();

    static g2d::Scene* scene();
    static SceneFuse* create();
    static void clearAllCardKey();

    // --- matching -----------------------------------------------------------------------------------
    // The first recipe, in list order, whose four ingredients are the four ids as a multiset: each id
    // takes the first free ingredient equal to it (c1 to c4). An id of 0 is an empty slot, so fewer
    // than four cards never match; a recipe without a result record is skipped. Null when none.
    static const tag_fusionInfo* matchRecipe(const std::vector<tag_fusionInfo>& recipes,
                                             const std::array<int, kMaterialSlots>& cardIds);
    // Whether some recipe could still take a card of cardId beside the chosen materials' card ids,
    // by the same rule: the card must match an ingredient the chosen ones leave free.
    static bool recipeAcceptsCard(const std::vector<tag_fusionInfo>& recipes,
                                  const std::vector<int>& chosenIds, int cardId);
    // The key and result card id of the slots' recipe, 0 when none matches.
    int getFuseKey() const;
    int getFuseCard() const;

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    void cbCards(g2d::Ref* sender);
    void cbFuse(g2d::Ref* sender);
    void cbFuseInfo(g2d::Ref* sender);
    void cbHelp(g2d::Ref* sender);
    void cbFuseClose(g2d::Ref* sender);
    void ncbSceneFuse(const std::string& error, const Json::Value& data);
    void ncbFuse(const std::string& error, const Json::Value& data);

    // --- the fusion animation and the reveal ----------------------------------------------------------
    void cbStartFuse();
    void rotateMagic();
    void cbFuseSuccess();
    void addSkipButton();

    // What the screen shows, for its tests and the host's scripts.
    bool isDrawn() const { return list_ != nullptr; }
    vu::Button* getFuseButton() const { return fuseButton_; }
    vu::Button* getSlotButton(int slot) const;
    vu::TableView* getList() const { return list_; }
    g2d::Node* getPreview() const { return preview_; }
    g2d::Node* getReveal() const { return reveal_; }
    vu::Button* getSkipButton() const { return skipButton_; }
    g2d::Node* getBlockingLayer() const { return blocking_; }

  protected:
    SceneFuse() = default;
    ~SceneFuse() override;

  private:
    void findSlotCards();
    const tag_fusionInfo* slotRecipe() const;
    void drawScene();
    void drawHeader();
    vu::TableNode* drawPreviewRow();
    void addPreviewDetails(g2d::Node* row, const tag_fusionInfo* recipe, float x, float top);
    vu::TableNode* drawActionRow();
    void addSlot(g2d::Node* row, int slot, float y);
    void clearSubCard(int slot);
    void rebuild();

    // The reveal's parts (SceneFuseReveal.cpp).
    void addFlyingCard(int slot);
    void addRevealBurst();
    void addRevealCard(int cardId);
    void addRevealTexts(const BaseCard* base);
    void addRevealFigure(int cardId);
    void addRevealPanels(int atk, int hp, int force);

    vu::TableView* list_ = nullptr;
    g2d::Node* listClip_ = nullptr;
    g2d::Node* preview_ = nullptr;
    vu::Button* fuseButton_ = nullptr;
    std::array<vu::Button*, kMaterialSlots> slotButtons_{};
    g2d::Node* blocking_ = nullptr;
    g2d::Node* reveal_ = nullptr;
    g2d::Sprite* magic_ = nullptr;
    vu::Button* skipButton_ = nullptr;
    std::unique_ptr<ZR_ENGINE::ZR_Frame> figure_;
    bool requestPending_ = false;
};

}  // namespace KRV
