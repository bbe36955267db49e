#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <json/json.h>

#include "host/server/FormBody.h"
#include "host/server/world/WorldModule.h"
#include "host/server/world/WorldState.h"

namespace krvserver {

// The small world the demo server plays: one seeded account with a few cards and quests, the
// accounts made through account_add (they share the seed's holdings), and the sessions of those
// that logged in. The sample content's "world.json" and "versiondocu.json" can replace the seed.
// Its answers live in one file per server module (host/server/world); with a save file the world
// is written there after every call that changed it, so the next run continues it.
class DemoWorld {
  public:
    static constexpr const char* kSeedAccountKey = "demo-account-0001";
    static constexpr const char* kAccountPrefix = "/vobrkdnn11/vobrkaccount/";
    // The saved document's "format"; a document of another format starts a fresh world.
    static constexpr int kSaveFormat = 1;

    using Account = WorldAccount;
    using Address = WorldAddress;

    // A quest stage as the seed lists it: where it is and what it fields.
    struct Stage {
        int world = 0;
        int stageId = 0;
        int stage = 0;  // its number within its land
        int clearCount = 0;
        std::vector<int> monsters;
    };

    DemoWorld();

    // Replaces the built-in seed with a world document ({"account", "cards", "items", "parties",
    // "quests", "resourceVersion"}); members that are missing or of the wrong kind keep the built-in
    // values. False when the document is not an object.
    bool seed(const Json::Value& world);
    // The "data" of the version call ("/get_versiondocu").
    void setVersionDocument(const Json::Value& document) { state_.versionDocument = document; }

    // The reply text for a call, or nothing for a path this world does not answer.
    std::optional<std::string> handle(const std::string& path, const FormBody& form);

    void setApiAddress(const std::string& host, int port) { state_.api = {host, port}; }
    void setContentAddress(const std::string& host, int port) { state_.content = {host, port}; }
    void setResourceVersion(int version) { state_.resourceVersion = version; }
    // Seconds since the epoch for "startTime"; the host gives the virtual clock.
    void setClock(std::function<std::int64_t()> clock) { state_.clock = std::move(clock); }

    // What the player has made of the world (accounts, holdings, each module's part), as saved.
    Json::Value save() const;
    // Takes the saved state of a document made by save(); false, with the reason, and the world as it
    // was, when it is not one.
    bool load(const Json::Value& document, std::string& error);
    // Loads the file when it holds a saved world, then saves there after every change (a temporary
    // file renamed over it). Returns one line for the log: loaded, or why the world starts fresh. A
    // file that cannot be read as a world is kept aside as FILE.bad.
    std::string useSaveFile(const std::string& path);
    // The last write of the save file that failed, or "".
    const std::string& saveError() const { return saveError_; }

    const std::map<std::string, Account>& accounts() const { return state_.accounts; }
    // The seeded account (the world document's when it has one): the player of a demo run.
    const std::string& primaryAccountKey() const { return state_.primaryAccountKey; }
    int resourceVersion() const { return state_.resourceVersion; }
    const Json::Value& versionDocument() const { return state_.versionDocument; }
    bool isLoggedIn(const std::string& loginKey) const { return state_.sessions.count(loginKey) != 0; }
    size_t sessionCount() const { return state_.sessions.size(); }
    std::optional<Stage> stage(int stageId) const;
    // The first stage of a world not cleared yet.
    std::optional<Stage> firstOpenStage(int world) const;

    WorldState& state() { return state_; }
    const WorldState& state() const { return state_; }

  private:
    void seedBuiltIn();
    bool loadFile(const std::string& path, std::string& reason);
    void saveIfChanged();
    bool writeSaveFile(const std::string& text);

    WorldState state_;
    std::vector<WorldModule> modules_;
    std::map<std::string, WorldModule::Handler> handlers_;
    std::string saveFile_;
    std::string savedText_;
    std::string saveError_;
};

}  // namespace krvserver
