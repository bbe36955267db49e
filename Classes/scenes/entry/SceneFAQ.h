#pragma once

#include <json/json.h>

#include <string>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"
#include "ui/Forward.h"

namespace KRV {

// The frequently asked questions: one row per question (FAQ/"Q%d") with its answer (FAQ/"A%d")
// in a collapsed row below it, opened and closed with short animations, one animation at a time.
class SceneFAQ : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneFAQ";
    static constexpr const char* kGroup = "FAQ";
    static constexpr int kMaxQuestions = 100;
    static constexpr float kListGap = 5;
    // Children of a question row.
    static constexpr int kBackgroundTag = 10;
    static constexpr int kQuestionTag = 20;
    static constexpr int kArrowTag = 30;
    // The answer label in its row.
    static constexpr int kAnswerTag = 40;
    static constexpr float kArrowSeconds = 0.3f;
    static constexpr float kAnswerSeconds = 0.2f;
    static constexpr float kAnswerFadeDelay = 0.1f;
    static constexpr float kCloseFadeSeconds = 0.1f;
    // Room around an open answer.
    static constexpr float kAnswerMargin = 30;

    // A new FAQ layer made current; the popup stack holds only this page.
    static g2d::Scene* scene();
    static SceneFAQ* create();

    void onEnter() override;
    void onExit() override;

    // Builds the whole page; called on entering with an empty error and a null value.
    void ncbGetList(const std::string& error, const Json::Value& data);
    // Appends question n and its answer; false (nothing added) when the question text is empty.
    bool addNode(int n);
    void cbOpenContents(g2d::Ref* sender);
    void cbCloseContents(g2d::Ref* sender);
    // Ends of the arrow's turn on the given question row: a new arrow, the list free again.
    void addCloseBtn(g2d::Node* questionRow);
    void addOpenBtn(g2d::Node* questionRow);

    bool isBusy() const { return busy_; }
    vu::TableView* getList() const { return list_; }

  protected:
    SceneFAQ() = default;

  private:
    vu::TableNode* beginTurn(g2d::Ref* sender, bool opening);
    void endTurn(g2d::Node* questionRow, bool open);
    vu::TableNode* answerRowOf(g2d::Ref* sender) const;
    vu::TableNode* questionRowOf(g2d::Ref* sender) const;
    void addArrow(vu::TableNode* questionRow, bool open);
    void moveRowsFrom(int index, float dy);
    void lockList(bool locked);

    vu::TableView* list_ = nullptr;
    bool busy_ = false;
};

}  // namespace KRV
