#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "scenes/cards/CardBookParts.h"

namespace KRV {

struct tag_fusionInfo;

// The fusion recipe book: every recipe with its result and its four ingredients, eight a page,
// optionally only the results of one class. It reads the shared recipe list and asks the server for
// it only while the list is empty.
class SceneFuseInfo : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneFuseInfo";
    static constexpr int kRecipesPerPage = 8;
    static constexpr int kClassCount = 4;
    static constexpr int kCancelTag = 5;

    static g2d::Scene* scene();
    static SceneFuseInfo* create();

    // The recipes shown under the class filter (0 all, 1 to 4 one class), in the list's order;
    // recipes without a result record are left out.
    static std::vector<const tag_fusionInfo*> filtered(const std::vector<tag_fusionInfo>& recipes,
                                                       int filter);
    // ceil(count / 8), and 1 for none.
    static int pageCount(int count);

    void onEnter() override;
    void keyBackClicked() override;

    void makeSortList();
    void showFuseList();
    void showFusePage();
    void cbOpenSortList(g2d::Ref* sender);
    void cbCloseSortList(g2d::Ref* sender);
    void cbPrevPage(g2d::Ref* sender);
    void cbNextPage(g2d::Ref* sender);
    void cbHelp(g2d::Ref* sender);
    void ncbGetFuseList(const std::string& error, const Json::Value& data);

    // What the book shows, for its tests and the host's scripts.
    int getCurrentPage() const { return currentPage_; }
    int getTotalPages() const { return totalPages_; }
    int getFilter() const { return filter_; }
    vu::TableView* getList() const { return list_; }
    g2d::Node* getChooser() const { return chooser_; }
    const cardbook::PageBar& getPageBar() const { return pageBar_; }
    g2d::LabelTTF* getFilterLabel() const { return filterLabel_; }
    // The recipe keys of the rows on the page, top to bottom.
    std::vector<int> shownRecipeKeys() const;

  protected:
    SceneFuseInfo() = default;

  private:
    void drawHeader();
    void addRecipeRow(const tag_fusionInfo& recipe);
    void addRecipeResult(g2d::Node* box, const tag_fusionInfo& recipe);
    void addIngredients(g2d::Node* box, const tag_fusionInfo& recipe);
    void closeChooser(int tag);

    vu::TableView* list_ = nullptr;
    g2d::Node* chooser_ = nullptr;
    g2d::LabelTTF* filterLabel_ = nullptr;
    cardbook::PageBar pageBar_;
    int totalPages_ = 1;
    int currentPage_ = 1;
    int filter_ = 0;
    std::vector<const tag_fusionInfo*> sorted_;
};

}  // namespace KRV
