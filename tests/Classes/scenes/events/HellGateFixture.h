/*
 * Gives the hell gate tests a common base: localized texts, picture frames, builders for the
 * replies the server would send, and readers for what a page shows. A test typically enters a
 * scene, lets it send a request, finds that request in the fake host's log by the end of its path
 * and delivers a reply to its id. The readers then walk the node tree for texts, buttons and
 * sprite frames. The reply builders join raw JSON strings, so their output can be nested or passed
 * straight to answer().
 */
#pragma once

#include <string>
#include <vector>

#include "data/model/RaidListModel.h"
#include "data/model/WorldBossListModel.h"
#include "host/desktop/ScreenQuery.h"
#include "platform/engine/base/Director.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/texture/Image.h"
#include "platform/engine/texture/Texture2D.h"
#include "tests/Classes/frame/tab_menu/MenuFixture.h"
#include "tests/platform/engine/texture/TestPictures.h"
#include "tests/support/NodeTexts.h"
#include "ui/Localization.h"

namespace hellgatetest {

// The menu fixture with the hub's texts and pictures, the scripted replies of its request chain and
// readers of what a page shows.
class HellGateFixture : public menutest::MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Comes after the base class's SetUp, on which the text and picture registration here
        // builds.
        vu::Localization::instance()->loadLocalizationText(kTexts);
        for (const char* name : {"hell_monster_bg.png"}) addFrame(name, 310, 105);
        for (const char* name :
             {"hellbossbox_1.png", "hellbossbox_2.png", "hellgatebox_2.png", "hellgatebox_4.png"})
            addFrame(name, 310, 80);
        for (const char* name : {"hellgatebox_3.png", "hellgatebox_5.png"}) addFrame(name, 310, 100);
        for (const char* name : {"hell_time.png", "hell_time_end.png"}) addFrame(name, 80, 18);
        addFrame("num_stat_colon.png", 4, 8);
        addFrame("box_rank_3.png", 300, 120);
        // A gate built with the nick "Hero" therefore carries the player's own name, and one with
        // another nick belongs to somebody else.
        AccountModel::inst().nick = "Hero";
    }

    // --- replies ----------------------------------------------------------------------------------------
    static std::string gate(int id, int level, int state, const std::string& nick, const std::string& begin,
                            const std::string& key) {
        // The arguments are spliced in without escaping, so a quote or backslash in one would
        // break the JSON. The key fills both "key" and "raidKey", health is fixed at half, 500 of
        // 1000, and id 2 is named "Boss 2".
        return R"({"id":)" + std::to_string(id) + R"(,"level":)" + std::to_string(level) + R"(,"state":)" +
               std::to_string(state) + R"(,"nick":")" + nick + R"(","beginTime":")" + begin + R"(","key":")" +
               key + R"(","raidKey":")" + key + R"(","hp":500,"maxHp":1000,"name_en":"Boss )" +
               std::to_string(id) + R"("})";
    }
    // Takes finished gate() strings. Week bosses are numbered from 1 and the first is the one
    // marked as cleared: with weekBosses at 2, "Week 1" is cleared and "Week 2" is not. With 0 the
    // boss array is empty but present.
    static std::string raidList(const std::vector<std::string>& gates, int weekBosses = 0) {
        std::string list;
        for (const std::string& g : gates) list += (list.empty() ? "" : ",") + g;
        std::string bosses;
        for (int i = 1; i <= weekBosses; ++i)
            bosses += (i > 1 ? "," : "") + std::string(R"({"id":)") + std::to_string(i) +
                      R"(,"name_en":"Week )" + std::to_string(i) + R"(","weak":)" + std::to_string(i) +
                      R"(,"grade":1,"clear":)" + (i == 1 ? "true" : "false") + "}";
        return R"({"list":[)" + list + R"(],"bossList":[)" + bosses + "]}";
    }
    // A boss that is up with the given health text, or none at all.
    static std::string bossList(const std::string& health, bool withBoss = true) {
        // Without a boss the "worldbosslist" key is missing altogether and the period version is
        // 0, not 7; the health argument is then ignored.
        if (!withBoss) return R"({"worldboosrestart":0,"period":{"version":0}})";
        return R"({"worldbosslist":{"id":3,"name_en":"Tyrant","hp":"1000","tableid":4,"weak":4},
                  "WorldBossCurrentHp":")" +
               health + R"(","worldboosrestart":0,"worldbossOption":{"status":0},"period":{"version":7}})";
    }
    // The state between two bosses: the restart flag is 1, the next boss and the restart time are
    // given, and the current health key is left out. The restart text is inserted as it is,
    // between quotes.
    static std::string restingBossList(int nextId, const std::string& restart) {
        return R"({"worldbosslist":{"id":3,"name_en":"Tyrant","hp":"1000"},"worldbossnextlist":{"id":)" +
               std::to_string(nextId) + R"(,"name_en":"Next","tableid":9},"worldboosrestart":1,
                  "worldboss_restart_time":")" +
               restart + R"(","worldbossOption":{"status":0},"period":{"version":7}})";
    }

    pipelinetest::FakeHost::Sent lastCall(const std::string& action) const {
        // Searches a local copy from the back, so the newest matching request wins, and the result
        // is returned by value.
        const auto sent = host_.sent();
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->path.size() >= action.size() &&
                it->path.compare(it->path.size() - action.size(), action.size(), action) == 0)
                return *it;
        // No match gives a default-constructed entry, so a check that searches its body fails
        // normally.
        return {};
    }
    // Replies to the newest request for the action, so the request must already have gone out. The
    // data is raw JSON, the error plain text. Two frames then run, which hides the moment between
    // delivery and drawing; a test of that moment calls deliver() itself.
    void answer(const std::string& action, const std::string& data, const std::string& error = "") {
        deliver(lastCall(action).id, R"({"error":")" + error + R"(","data":)" + data + "}");
        frame(2);
    }
    // Counts with the same end-of-path match as lastCall(), over everything sent since the host's
    // log began. To see whether one step sent something, compare the counts before and after it.
    size_t sentCount(const std::string& action) const {
        size_t count = 0;
        for (const auto& sent : host_.sent())
            count += sent.path.size() >= action.size() &&
                     sent.path.compare(sent.path.size() - action.size(), action.size(), action) == 0;
        return count;
    }
    std::vector<std::string> actions() const {
        std::vector<std::string> out;
        // Keeps the part after the last slash. Without a slash, rfind() gives npos, adding 1 wraps
        // it to 0, and the whole path is kept.
        for (const auto& sent : host_.sent()) out.push_back(sent.path.substr(sent.path.rfind('/') + 1));
        return out;
    }

    // --- readers ----------------------------------------------------------------------------------------
    static void collect(const g2d::Node* node, std::vector<std::string>& out) {
        krvtest::collectTexts(node, out);
    }
    static std::vector<std::string> texts(const g2d::Node* node) { return krvtest::textsOf(node); }
    static bool shows(const g2d::Node* node, const std::string& text) {
        return krvtest::showsText(node, text);
    }
    static g2d::LabelTTF* findLabel(g2d::Node* node, const std::string& text) {
        return krvtest::labelWithText(node, text);
    }
    static vu::Button* buttonWith(g2d::Node* node, const std::string& caption) {
        return krvtest::buttonWithCaption(node, caption);
    }
    // Appends to out without clearing it, in tree order.
    static void buttonsWith(g2d::Node* node, const std::string& caption, std::vector<vu::Button*>& out) {
        if (node == nullptr) return;
        if (auto* button = dynamic_cast<vu::Button*>(node); button && findLabel(button, caption)) {
            out.push_back(button);
            // Stops at a matching button, so a button nested inside it is not reported a second
            // time for the same caption.
            return;
        }
        for (g2d::Node* child : node->getChildren()) buttonsWith(child, caption, out);
    }
    // The picture frames a node's subtree shows, by name.
    // A picture of its true size in the frame cache, for a test of where a screen draws it.
    static void addSizedFrame(const std::string& name, int width, int height) {
        // Four bytes of 255 per pixel give a solid opaque white picture; 20 by 20 takes 1600
        // bytes.
        const std::vector<uint8_t> png = g2d::testing::encodePng(
            width, height, std::vector<uint8_t>(static_cast<std::size_t>(width * height * 4), 255));
        g2d::Image image;
        image.initWithImageData(png.data(), png.size());
        g2d::Texture2D* texture = g2d::Texture2D::createWithImage(image);
        g2d::SpriteFrameCache::getInstance()->addSpriteFrame(
            g2d::SpriteFrame::create(texture,
                                     g2d::Rect(0, 0, static_cast<float>(width), static_cast<float>(height))),
            name);
        // Gives up this function's own reference, after the sprite frame has been created from the
        // texture and put in the cache.
        texture->release();
    }

    // The buttons of a page's header row, those drawn within 50 points of the screen's top, stand on
    // the screen: where each one's picture is drawn, its top is not above the top edge.
    static void expectHeaderButtonsOnScreen(int count) {
        const float top = g2d::Director::getInstance()->getWinSize().height;
        int seen = 0;
        for (g2d::Node* button : krvhost::ScreenQuery::touchables()) {
            // Guards front() below, which is undefined on an empty list. A failed ASSERT returns
            // from this helper but not from the test that called it.
            ASSERT_FALSE(button->getChildren().empty());
            const g2d::Node* picture = button->getChildren().front();
            const g2d::Rect box = picture->boundingBox();
            // The picture's box is in the button's coordinates, so the button converts it. Height
            // grows upwards, which makes the largest y the top edge.
            const g2d::Point upperLeft =
                button->convertToWorldSpace(g2d::Point(box.getMinX(), box.getMaxY()));
            // Buttons lower down belong to the page body and are skipped. One that sticks out
            // above the screen passes this test, so it is counted and then fails the check below.
            if (upperLeft.y < top - 50) continue;
            ++seen;
            EXPECT_LE(upperLeft.y, top) << "button at x " << upperLeft.x;
        }
        // The exact number keeps the check from passing when a header button was not created at
        // all.
        EXPECT_EQ(seen, count);
    }

    static bool showsFrame(const g2d::Node* node, const std::string& frame) {
        // A hidden node hides its whole subtree here, so a frame below it counts as not shown.
        if (node == nullptr || !node->isVisible()) return false;
        if (auto* sprite = dynamic_cast<const g2d::Sprite*>(node)) {
            g2d::SpriteFrame* cached = g2d::SpriteFrameCache::getInstance()->spriteFrameByName(frame);
            // An uncached name can't match a sprite, so the answer is false for a frame that was
            // never registered.
            if (cached && sprite->isFrameDisplayed(cached)) return true;
        }
        for (g2d::Node* child : node->getChildren())
            if (showsFrame(child, frame)) return true;
        return false;
    }

    // The texts are short and distinct so that a label found by its text points to one key.
    // Derived fixtures can parse this string and merge their own keys into it, so it has to stay
    // valid JSON.
    static constexpr const char* kTexts = R"({
        "COMMON": {"NOTICE": {"EN": "Notice"}},
        "BUTTON": {"ATTACK": {"EN": "Attack"}, "OK": {"EN": "OK"}, "CANCEL": {"EN": "Cancel"}},
        "BATTLE": {"NOT_ENTER_UNDER_LEVEL": {"EN": "From level 5"}, "REWARD_CARD_PERIOD": {"EN": "Period %s"}},
        "HELLGATE": {"HELLGATE": {"EN": "Hell gate"}, "VIEW_REWARD": {"EN": "Rewards"},
                     "OPENED_HELLGATE": {"EN": "Open"}, "CLOSED_HELLGATE": {"EN": "Closed"}, "CLEAR": {"EN": "Clear"},
                     "VIEW_RESULT": {"EN": "Result"}, "HOUR_AGO": {"EN": "%d h ago"}, "DAY_AGO": {"EN": "%d d ago"},
                     "THIS_WEEK_MONSTERS": {"EN": "This week"}, "CLEAR_HELLGATE1": {"EN": "Cleared 1"},
                     "CLEAR_HELLGATE2": {"EN": "Cleared 2"}, "CLEAR_HELLGATE3": {"EN": "Cleared 3"},
                     "HELLGATE_STATE_OPEN": {"EN": "open"}, "HELLGATE_STATE_CLOSE": {"EN": "closed"},
                     "HELLGATE_REWARD_GOLD": {"EN": "Gold %d"}, "HELLGATE_REWARD_GEM": {"EN": "Gems %d"},
                     "HELLGATE_REWARD_FP": {"EN": "Hearts %d"}, "HELLGATE_REWARD_WINE": {"EN": "Wine %d"},
                     "HELLGATE_REWARD_BOXTYPE_2": {"EN": "Dragon chests %d"}, "HELLBOSS_REWARD_20": {"EN": "Hell wine %d"},
                     "HELLBOSS_REWARD_11": {"EN": "Heart %d"}, "HELLBOSS_REWARD_21": {"EN": "Coins %d"},
                     "HELLBOSS_REWARD_18": {"EN": "Equip %d"}, "HELLBOSS_REWARD_14": {"EN": "Ticket %d"},
                     "HELLBOSS_REWARD_5": {"EN": " star"}, "HELLBOSS_REWARD_6": {"EN": "Hell"},
                     "HELL_REWARD_TOPIC": {"EN": "Lv %d-%d"}, "HELL_REWARD_TOPIC2": {"EN": "Lv %d"},
                     "HELL_REWARD_UNRANK": {"EN": "Others"}, "HELL_REWARD_DETECTER": {"EN": "Finder"}},
        "HELLREWARD": {"REWARD_TITLE_1": {"EN": "Table 1"}, "REWARD_TITLE_2": {"EN": "Table 2"}},
        "WORLDBOSS": {"WORLDBOSS_APPEAR": {"EN": "Boss up"}, "WORLDBOSS_NEXT": {"EN": "Next boss"},
                      "SPECIAL_HELL_BOSS": {"EN": "Special next"}, "WORLDBOSS_SPECIAL_APPEAR": {"EN": "Special up"},
                      "WORLDBOSS_NEXT_APPEAR": {"EN": "Next appears"}, "WORLDBOSS_READY": {"EN": "Ready"},
                      "RESULT_INFO": {"EN": "Boss result"}},
        "CARD": {"CLASS_THIEF": {"EN": "Thief"}, "CLASS_WARRIOR": {"EN": "Warrior"}},
        "MEDAL": {"COMPLETE_PLETINUM": {"EN": "Platinum done"}, "COMPLETE_NORMAL": {"EN": "Emblem done"}},
        "EVENTMISSION": {"KEYSEARCHEVENT1": {"EN": "Key %d of %d"}, "KEYSEARCHEVENT2": {"EN": "All %d of %d"}},
        "SOCIAL": {"VIEW": {"EN": "View"}}, "POPUP_BATTLE": {"CLOSE": {"EN": "Close"}}
    })";
};

}  // namespace hellgatetest
