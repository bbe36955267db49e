#pragma once

#include <string>
#include <vector>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"

namespace KRV {

// The in-game help: the list of topics (mode 0) or the page of one topic (modes 1 to 14), all texts
// of the localisation group "HELP". Many screens open it on their own topic through `mode`.
class SceneHelp : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneHelp";
    static constexpr const char* kTopicPageName = "SceneHelpContents";
    static constexpr const char* kGroup = "HELP";
    static constexpr int kTopicCount = 14;
    static constexpr float kListGap = 0.5f;
    static constexpr float kContentsGap = 10;
    static constexpr float kSpaceHeight = 10;

    // The topic of the next instance: 0 the list; reset to 0 once an instance has read it.
    static int mode;
    static void resetStatics();

    // One row of a topic page.
    struct Row {
        enum Kind : int { kTitle, kContents, kSpace };
        Kind kind;
        std::string key;  // empty for a space
    };
    // A topic's caption key ("TITLE_QUEST"); empty outside 1 to 14.
    static std::string captionKey(int topic);
    // A topic's rows in order; empty outside 1 to 14.
    static const std::vector<Row>& topicRows(int topic);
    // The topics the list offers, in its order (trade and ranking are reached only from their screens).
    static const std::vector<int>& listedTopics();

    // A new help layer made current; the popup stack holds only this page.
    static g2d::Scene* scene();
    static SceneHelp* create();

    void onEnter() override;
    void onExit() override;

    // The topic buttons of the list.
    void cbAccount(g2d::Ref* sender);
    void cbParty(g2d::Ref* sender);
    void cbQuest(g2d::Ref* sender);
    void cbHellgate(g2d::Ref* sender);
    void cbBattle(g2d::Ref* sender);
    void cbFriend(g2d::Ref* sender);
    void cbShop(g2d::Ref* sender);
    void cbEnhance(g2d::Ref* sender);
    void cbEmblem(g2d::Ref* sender);
    void cbMission(g2d::Ref* sender);
    void cbStory(g2d::Ref* sender);
    void cbEnergyball(g2d::Ref* sender);

    // The topic this instance shows (0 the list).
    int shownTopic() const { return topic_; }
    vu::TableView* getList() const { return list_; }

  protected:
    SceneHelp() = default;

  private:
    void showList();
    void showContents();
    void addNodeToList(const std::string& caption, g2d::SEL_MenuHandler callback);
    void addTitle(const std::string& text, float size, const g2d::Color3B& colour);
    void addContents(const std::string& text, float size, const g2d::Color3B& colour);
    void addSpace(float height);
    static void openTopic(int topic);

    vu::TableView* list_ = nullptr;
    int topic_ = 0;
};

}  // namespace KRV
