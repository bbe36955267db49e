#pragma once

#include <json/json.h>

#include <string>

#include "net/HttpCallbackDelegate.h"

// The first receiver of every server reply: one handler per call (or per group of calls whose
// replies look alike) writes the reply's data into the model singletons before the screen's own
// reply method runs. checkError is the error policy every screen shares. No state of its own; one
// instance for the process.
class DefaultCallBack : public HttpCallbackDelegate {
  public:
    // A handler: the envelope's error text (empty on success) and its data (null when missing).
    using Handler = void (DefaultCallBack::*)(const std::string& error, const Json::Value& data);

    static DefaultCallBack& inst();
    ~DefaultCallBack() override = default;

    // 0 for the empty error text; otherwise 1, once the code's dialog is open, the title screen is
    // on its way, or the code is left silently to the screen. data matters only for "86".
    static int checkError(const std::string& error, const Json::Value& data = Json::Value::nullSingleton());

    // Adds one reward object to the reveal queues without emptying them first.
    static void getStreakReward(const Json::Value& value);

    // --- account ------------------------------------------------------------------------------
    void accountGetAddr(const std::string& error, const Json::Value& data);
    void accountAdd(const std::string& error, const Json::Value& data);
    void accountLogin(const std::string& error, const Json::Value& data);
    void accountLogout(const std::string& error, const Json::Value& data);
    void accountGetInfo(const std::string& error, const Json::Value& data);
    void accountGetUserInfos(const std::string& error, const Json::Value& data);
    void accountSetPushToken(const std::string& error, const Json::Value& data);
    void accountSetPushEmblem(const std::string& error, const Json::Value& data);
    void accountSetPushTrade(const std::string& error, const Json::Value& data);
    void accountGetUserKeyByFacebookId(const std::string& error, const Json::Value& data);
    void accountLeaveGame(const std::string& error, const Json::Value& data);
    void accountSetEmail(const std::string& error, const Json::Value& data);
    void accountCheckFacebookEventCleared(const std::string& error, const Json::Value& data);
    void accountFacebookEvent(const std::string& error, const Json::Value& data);
    void accountSetFacebookId(const std::string& error, const Json::Value& data);
    void accountGetUserInfoByCode(const std::string& error, const Json::Value& data);

    // --- common -------------------------------------------------------------------------------
    void getResourceDocu(const std::string& error, const Json::Value& data);
    void commonGet(const std::string& error, const Json::Value& data);
#ifndef NDEBUG
    void cheatClearAllQuest(const std::string& error, const Json::Value& data);
#endif

    // --- player state rebuild at log-in (DefaultCallBackUserInfos.cpp) -------------------------------

    // --- events, missions, board, gifts, rankings (DefaultCallBackEvents.cpp) -------------------------

    // --- quests, devil's castle, daily dungeon (DefaultCallBackQuest.cpp) ----------------------------

    // --- stamina, attendance, medals (DefaultCallBackStamina.cpp) ------------------------------------

    // --- hell gates, raids, world bosses (DefaultCallBackRaid.cpp) -----------------------------------

    // --- friends, invitations, trades (DefaultCallBackFriend.cpp) ------------------------------------

    // --- player against player (DefaultCallBackBattle.cpp) -------------------------------------------

    // --- parties (DefaultCallBackParty.cpp) ----------------------------------------------------------

    // --- cards, items, stones (DefaultCallBackCard.cpp) ----------------------------------------------

    // --- fusion, evolution, composition (DefaultCallBackFusion.cpp) ----------------------------------

    // --- shop and new shop (DefaultCallBackShop.cpp) -------------------------------------------------

  private:
    DefaultCallBack() = default;
};

// The target every request builder registers as its first receiver.
extern DefaultCallBack* g_callbackobj;
