#pragma once

#include <string>

#include "frame/SceneBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

namespace KRV {

// The introduction page in front of a battle mode, shown until the player ticks "do not show again":
// a title banner, four illustrated explanations, CLOSE on to the mode and the check box. The battle
// and hell-gate pages differ only by their table (ScenePopupBattle, ScenePopupHellGate).
class ScenePopupMode : public SceneBase {
  public:
    struct Picture {
        const char* name;
        float x;
        float y;
        float scale;
        bool file;  // a picture file, else a sheet frame
        bool mirrored;
        float anchorX;  // 0.5 centred
    };
    struct Explanation {
        const Picture* pictures;
        int count;
        // Laid out in a row at this y, each after the previous (0: placed by the table).
        float rowY;
    };
    struct Page {
        const char* name;
        const char* settingsKey;
        const char* textGroup;
        const char* titleBanner;
        float titleRowHeight;
        float titleY;
        const char* titleTextKey;  // null: no title text
        const char* const* sheets;
        int sheetCount;
        Explanation explanations[4];
        // The page-factory name of the mode.
        const char* modePage;
    };
    static constexpr int kTouchPriority = -128;

    static const Page& battlePage();
    static const Page& hellGatePage();

    void onEnter() override;
    void keyBackClicked() override;

    void cbClose(g2d::Ref* sender);
    void cbCheckBox(g2d::Ref* sender);

    const Page& page() const { return *page_; }
    g2d::Sprite* getCheckMark() const { return checkMark_; }
    vu::TableView* getList() const { return list_; }

  protected:
    explicit ScenePopupMode(const Page& page) : page_(&page) {}
    // A new scene with the page made current; the popup stack is left alone.
    static g2d::Scene* sceneWith(ScenePopupMode* page);
    template <class Page>
    static Page* initialised(Page* page) {
        page->init();
        page->setName(page->page().name);
        return g2d::autoreleased(page);
    }

  private:
    void addTitleRow();
    void addExplanationRow(int k);
    void addLastRow();

    const Page* page_;
    vu::TableView* list_ = nullptr;
    g2d::Sprite* checkMark_ = nullptr;
};

}  // namespace KRV
