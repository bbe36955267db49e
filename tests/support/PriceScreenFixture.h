// A price screen (the shop or the summon) opened on the start-road device, with the steps its end-to-end
// tests take: a page opened, a caption button tapped in a list row, the type a request sent.
#pragma once

#include <string>

#include "host/server/FormBody.h"
#include "tests/support/NodeTexts.h"
#include "tests/support/StartRoadFixture.h"
#include "ui/Button.h"
#include "ui/TableView.h"

namespace krvtest {

template <class Screen>
class PriceScreenFixture : public StartRoadFixture {
  protected:
    static inline const std::string kShop = "/vobrkdnn11/vobrkshop/";

    // The screen on a page, its price reply drawn.
    Screen* openPage(int page) {
        Screen::mode = page;
        const std::string name = Screen::kName;
        EXPECT_EQ(play("open " + name + "\nwait 20\nexpect " + name + "\n"), "");
        // The first visit finds the search key the shop and the summon share.
        closeDialogWith("BUTTON", "OK");
        return screen();
    }
    Screen* screen() const { return dynamic_cast<Screen*>(harness_->runningScreen()); }
    // Scrolls the row into the list's window and taps its button with the caption.
    void tapInRow(vu::TableView* list, int row, const std::string& caption) {
        ASSERT_GE(row, 0);
        list->moveToContent(row);
        harness_->runFrames(2);
        vu::Button* button = buttonWithCaption(list->childAtIndex(row), caption);
        ASSERT_NE(button, nullptr) << "row " << row;
        harness_->tapNode(button);
        harness_->runFrames(10);
    }
    // The purchase type the last request to the shop action carried; -1 when none was sent.
    int lastRequestType(const std::string& action) const {
        const auto sent = harness_->server().requestsTo(kShop + action);
        if (sent.empty()) return -1;
        return krvserver::FormBody::parse(sent.back().body).getInt("wlqdprkwk_type", -1);
    }
};

}  // namespace krvtest
