#pragma once

#include <string>
#include <vector>

#include "data/model/ModelBase.h"
#include "data/model/Singletone.h"

// An item attached to a board message.
struct BoardAttachedItem {
    int itemType = 0;
    int itemId = 0;
};

// One message or notice of the player's board.
class BoardMessageModel : public ModelBase {
  public:
    BoardMessageModel() = default;
    BoardMessageModel(const BoardMessageModel&) = default;
    BoardMessageModel& operator=(const BoardMessageModel&) = default;
    ~BoardMessageModel() override = default;

    void parse(const Json::Value& value) override;
    void print() const override;

    int msgId = 0;
    int type = 0;
    std::string msg;
    bool read = false;
    std::string frCode;
    std::string nick;
    std::vector<BoardAttachedItem> itemList;
    std::string date;
    std::string title;
    int leaderCard = 0;
};

// The message board with its unread badge count.
class BoardListModel : public ModelBase, public Singletone<BoardListModel> {
  public:
    // value is an array of messages; they are appended (the reply handlers empty the list for a
    // first page or a notice reload).
    void parse(const Json::Value& value) override;
    void print() const override;

    // Marks the first unread message with this id read; false when there is none.
    bool setRead(int msgId);
    void decreaseNewCount();

    std::vector<BoardMessageModel> messages;
    int newCount = 0;
    int totalCount = 0;
    // Gifts waiting in the gift box, as the log-in reply counts them.
    int presentCount = 0;
};
