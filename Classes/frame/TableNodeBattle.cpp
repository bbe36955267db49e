/*
 * Builds a battle row of fixed size: a dark background, then the leader's picture and two labels.
 * create() sets the size, nodeWithUserInfo() binds the record, and the base class's onEnter()
 * leads to buildContent(). The record has to be bound before the row first enters a scene, because
 * content is built once and a record set later is not drawn.
 */
#include "frame/TableNodeBattle.h"

#include "data/Card.h"
#include "data/UserInfo.h"
#include "data/model/AccountModel.h"
#include "ui/FormatText.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuNodes.h"

namespace KRV {

namespace {
constexpr int kLeftMiddle = vu::kAlignMiddle | vu::kAlignLeft;
}  // namespace

TableNodeBattle* TableNodeBattle::create() {
    auto* row = new TableNodeBattle();
    if (!row->init()) {
        // The row is not in the release pool yet, so it is deleted directly.
        delete row;
        return nullptr;
    }
    row->setContentSize(g2d::Size(kRowWidth, kRowHeight));
    return g2d::autoreleased(row);
}

TableNodeBattle* TableNodeBattle::nodeWithUserInfo(UserInfo* user) {
    TableNodeBattle* row = create();
    if (row) row->setModelInfo(user);
    return row;
}

void TableNodeBattle::buildContent() {
    if (built_) return;
    // Set before the record is looked at, so a row that enters without one keeps just its
    // background, even when it enters again.
    built_ = true;
    vu::addLayerColor(this, g2d::Color4B(30, 30, 30, 255), getContentSize(), g2d::Point(0, 0), 0,
                      vu::kAlignBottom | vu::kAlignLeft);
    const UserInfo* user = getModelAsUserInfo();
    if (!user) return;
    // The player's own record: its name and level are the account's.
    const AccountModel& account = AccountModel::inst();
    // Without a card in the first party slot only the picture is left out; the labels keep their
    // fixed places.
    if (Card* leader = user->getQuestParty(0)) {
        g2d::Node* picture = leader->createCardView(4);
        picture->setPosition(g2d::Point(45, kRowHeight / 2));
        addChild(picture);
    }
    vu::addLabel(this, account.nick, nullptr, 14, vu::kWhite, g2d::Point(94, 60), 0, kLeftMiddle);
    vu::addLabel(this, vu::formatText("Lv %d", account.level), nullptr, 12, vu::kWhite, g2d::Point(94, 35), 0,
                 kLeftMiddle);
}

}  // namespace KRV
