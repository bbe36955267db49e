#pragma once

#include <json/json.h>

#include <string>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"

namespace KRV {

class Item;

// The item detail page: one equipment item's name in its class colour, picture, class, stat and
// description, and one action: SELL for an item of the list, DESTROY (take it off) for an item a
// card wears.
class SceneItem : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneItem";

    // The item shown, by key: an item of the list by its item key, a worn item by its card's key and
    // slot (0 or 1). Resolved each time the page is built, so it never points at a freed item.
    struct ItemRef {
        std::string itemKey;
        std::string cardKey;
        int slot = -1;
        bool worn() const { return !cardKey.empty(); }
    };
    static ItemRef curItem;
    // The live page; cleared when it leaves.
    static SceneItem* instance;
    static void resetStatics();

    // The item curItem names now; none when it names nothing.
    static Item* resolve(const ItemRef& ref);
    // The name colour of an item class; grey outside 1 to 4.
    static g2d::Color3B classColour(int itemClass);
    // The class picture of an item class; the common one outside 1 to 4.
    static const char* classPicture(int itemClass);

    static g2d::Scene* scene();
    static SceneItem* create();

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    void cbRemoveDialog(g2d::Ref* sender);
    void cbRemove(g2d::Ref* sender);
    void cbSellDialog(g2d::Ref* sender);
    void cbSell(g2d::Ref* sender);
    void ncbRemove(const std::string& error, const Json::Value& data);
    void ncbSell(const std::string& error, const Json::Value& data);

    const Item* getItem() const { return item_; }

  protected:
    SceneItem() = default;

  private:
    void addNameRow(vu::TableView* list);
    void addPictureRow(vu::TableView* list);
    void addStatRow(vu::TableView* list);
    void addDescriptionRow(vu::TableView* list);
    void addActionRow(vu::TableView* list);

    Item* item_ = nullptr;
    std::string itemKey_;
};

}  // namespace KRV
