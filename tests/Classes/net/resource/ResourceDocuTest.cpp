/*
 * Runs ResourceDocu's update against a local content server and a temporary folder, from the
 * version check to the stored version. publish and publishPack put files on the host and list them
 * in serverDocu, and runUpdate sets the server version, starts the update, answers the caution and
 * waits for the worker to end. Storing the version is a separate last step, writeServerDocu, which
 * the tests call themselves. ResourceDocu is a singleton with a background worker, so everything
 * is reset before and after each test, and results are read once waitForEnd has seen the worker
 * stop.
 */
#include "net/ResourceDocu.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "ZipFixture.h"
#include "frame/GameData.h"
#include "host/server/ContentServer.h"
#include "net/resource/VersionDocument.h"
#include "platform/engine/system/FileUtils.h"
#include "platform/engine/system/UserDefault.h"
#include "tests/Classes/net/happyhttp/LoopbackServer.h"

namespace {

using HttpRequest::ResourceDocu;
using krvserver::ContentServer;

ResourceDocu& docu() {
    return ResourceDocu::inst();
}

// Builds one entry of the version document. The position gives the meaning: version first, then
// type, then the size in bytes.
Json::Value entry(int version, int type, std::size_t size) {
    Json::Value value(Json::arrayValue);
    value.append(version);
    value.append(type);
    value.append(static_cast<Json::Int64>(size));
    return value;
}

// The content host serves cdn/; the device's writable folder is writable/, its app folder app/.
class ResourceDocuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clears whatever an earlier test left in the singletons before this test sets its own
        // paths. The folder and server are members and already exist here.
        resetAll();
        std::filesystem::create_directories(folder.file("app"));
        std::filesystem::create_directories(folder.file("cdn"));
        g2d::FileUtils* files = g2d::FileUtils::getInstance();
        files->setWritablePath(folder.file("writable"));
        files->setAppRoot(folder.file("app"));
        // Makes this a device of the medium set: the tests expect medium.zip and medium/ files to
        // be fetched and the small ones left out.
        KRV::GameData::getInstance()->setRetina(1);
        ASSERT_TRUE(server.start());
        // No changes to the defaults, but the call must follow server.start(), as it passes the
        // server's port on.
        configure([](ResourceDocu::Options&) {});
    }
    void TearDown() override {
        // Comes before the server stops and the folder goes, so that no worker is still using
        // them.
        resetAll();
        server.stop();
    }
    static void resetAll() {
        // Goes first, while the singletons reset below still exist for a running worker.
        ResourceDocu::reset();  // stops a worker still going
        KRV::GameData::resetInstance();
        g2d::UserDefault::reset();
        g2d::FileUtils::destroyInstance();
    }

    // Short time-outs, no pauses between tries, plenty of space; the version reply answers at once.
    template <typename Change>
    void configure(Change change) {
        // Starts from fresh options each time, so nothing of an earlier configure call carries
        // over. The call also points the host back at the test server.
        ResourceDocu::Options options;
        options.timeoutMs = 2000;
        options.maxAttempts = 1;
        options.firstRetryDelayMs = 1;
        options.maxRetryDelayMs = 1;
        // 2 to the power of 20 megabytes, that is 1048576, far above what the small test files
        // need.
        options.freeStorageMB = [] { return std::int64_t{1} << 20; };
        // Reads serverDocu when called, not when configured, so files published after configure
        // are still in the reply.
        options.requestVersionDocu = [this] { docu().setServerDocu(serverDocu); };
        // Applied after the defaults, so a test's own values win.
        change(options);
        docu().setOptions(options);
        docu().setResourceHost(server.host(), server.port());
    }

    // Puts a file on the content host and lists it in the server's document.
    void publish(const std::string& name, int version, int type, const std::string& content) {
        // Publishing a name again overwrites both the file and its entry, which is how the tests
        // bring out a new version of a file.
        folder.write("cdn/" + name, content);
        serverDocu[name] = entry(version, type, content.size());
    }
    void publishPack(const std::string& name, int version, int type,
                     const std::vector<std::pair<std::string, std::string>>& files) {
        // A failing ASSERT leaves only this helper; the calling test would go on with no new entry
        // for the pack.
        ASSERT_TRUE(krvtest::writeZip(folder.file("cdn/" + name), files));
        serverDocu[name] = entry(version, type, std::filesystem::file_size(folder.file("cdn/" + name)));
    }
    // The types pair up: 1, 2 and 3 are single files for all devices, small ones and medium ones,
    // and 4, 5 and 6 are the packs for the same three. The packs repeat the single files'
    // contents.
    void publishSampleSet() {
        publish("ui.sdt", 1, 1, "sheet v1");
        publish("small/s.png", 1, 2, "small picture");
        publish("medium/m.png", 1, 3, "medium picture");
        publishPack("common.zip", 1, 4, {{"ui.sdt", "sheet v1"}, {"lang/", ""}, {"lang/en.json", "{}"}});
        publishPack("small.zip", 1, 5, {{"s.png", "small picture"}});
        publishPack("medium.zip", 1, 6, {{"m.png", "medium picture"}});
    }

    // One pass of the download screen up to the end of the run (or its failure).
    bool runUpdate(int serverVersion) {
        docu().setServerVer(serverVersion);
        docu().update();
        // Entered when the update waits for the player's consent. If the stored version is already
        // current there is no such wait, and the end is awaited directly. The empty value passed
        // on carries no document: that arrives through setServerDocu.
        if (docu().checkStateWaiting()) {
            docu().setState(ResourceDocu::kStateCautionShown);
            docu().getServerDocu("", Json::Value());
        }
        return waitForEnd();
    }
    static bool waitForEnd() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            // An idle worker is not enough, since that is also true before a run has begun; one of
            // the three end states must be reached as well.
            if (!docu().isRunActive() &&
                (docu().isDone() || docu().getState() == ResourceDocu::kStateFailed ||
                 docu().getState() == ResourceDocu::kStateDiskSpaceWaiting))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    static int storedVersion() {
        return g2d::UserDefault::getInstance()->getIntegerForKey("resource_version", 0);
    }
    std::vector<std::string> requested() const { return server.requestedPaths(); }
    // A device that already holds version 1 of everything, so a run is an update.
    void startFromVersion1() {
        // With a stored version above 0 the run fetches single changed files and not packs. The
        // old content lets a test tell a file left alone from a replaced one.
        g2d::UserDefault::getInstance()->setIntegerForKey("resource_version", 1);
        folder.write("writable/ui.sdt", "old sheet");
    }

    // Must be declared before server, whose initialiser asks it for the cdn path.
    krvtest::TempFolder folder;
    ContentServer server{folder.file("cdn")};
    Json::Value serverDocu{Json::objectValue};
};

TEST_F(ResourceDocuTest, FirstDownloadFetchesThePacksOfTheDeviceAndUnpacksThem) {
    publishSampleSet();
    ASSERT_TRUE(runUpdate(3));
    EXPECT_TRUE(docu().isDone());
    // A device at version 0 takes packs only: none of the single files is requested, nor is
    // small.zip.
    EXPECT_EQ(requested(), (std::vector<std::string>{"/common.zip", "/medium.zip"}));
    EXPECT_EQ(folder.read("writable/ui.sdt"), "sheet v1");
    EXPECT_EQ(folder.read("writable/lang/en.json"), "{}");
    EXPECT_EQ(folder.read("writable/m.png"), "medium picture");
    EXPECT_FALSE(folder.exists("writable/s.png"));
    EXPECT_FALSE(folder.exists("writable/common.zip"));
    EXPECT_EQ(docu().getState(), ResourceDocu::kStateUnpacking);
    EXPECT_EQ(docu().getFileCount(), 2);
    EXPECT_EQ(docu().getFileIndex(), 2);
    // common.zip has three entries, its lang/ folder included, and medium.zip has one: 3 + 1 = 4.
    EXPECT_EQ(docu().getDoneCount(), 4);  // entries of the two packs
    EXPECT_EQ(docu().getPercent(), 100);

    EXPECT_EQ(storedVersion(), 0);  // only the screen's end advances it
    docu().writeServerDocu();
    EXPECT_EQ(storedVersion(), 3);
    EXPECT_EQ(docu().getLocalVer(), 3);
    EXPECT_TRUE(folder.exists("app/serverDocu.json"));
    const Json::Value local = *HttpRequest::VersionDocument::readFile(folder.file("app/localDocu.json"));
    EXPECT_TRUE(HttpRequest::VersionDocument::entryOf(local, "common.zip")->unpacked);
    // The file was never requested by itself, yet it is recorded because its pack brought it. This
    // keeps the next update from fetching it again.
    EXPECT_TRUE(local.isMember("medium/m.png"));
}

TEST_F(ResourceDocuTest, UpdateFetchesChangedFilesAndTheNextStartFetchesNothing) {
    publishSampleSet();
    ASSERT_TRUE(runUpdate(3));
    docu().writeServerDocu();

    // Raises three known files to version 2 and adds a new one. The small picture changes too, but
    // this device must skip it.
    publish("ui.sdt", 2, 1, "sheet v2");
    publish("medium/m.png", 2, 3, "medium picture v2");
    publish("small/s.png", 2, 2, "small picture v2");
    publish("new.json", 1, 1, "[1,2,3]");
    ASSERT_TRUE(runUpdate(4));
    EXPECT_TRUE(docu().isDone());
    // The server's list covers the whole test, so its first two paths are the packs of the first
    // run and are stepped over below.
    const std::vector<std::string> paths = requested();
    ASSERT_EQ(paths.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(paths.begin() + 2, paths.end()),
              (std::vector<std::string>{"/medium/m.png", "/new.json", "/ui.sdt"}));
    EXPECT_EQ(folder.read("writable/m.png"), "medium picture v2");
    EXPECT_EQ(folder.read("writable/ui.sdt"), "sheet v2");
    // For single files the bar counts bytes: 17 for the picture text, 7 for the list and 8 for the
    // sheet, 32 in all.
    EXPECT_EQ(docu().getTotalCount(), 17 + 7 + 8);
    EXPECT_EQ(docu().getDoneCount(), docu().getTotalCount());
    docu().writeServerDocu();
    EXPECT_EQ(storedVersion(), 4);

    // A new process at the same version: no request, done at once with full bars.
    ResourceDocu::reset();
    // The stored version and the files on disk outlive this reset. Asking for the version document
    // now fails the test.
    configure([](ResourceDocu::Options& options) { options.requestVersionDocu = [] { FAIL(); }; });
    docu().setServerVer(4);
    docu().update();
    EXPECT_TRUE(docu().isDone());
    EXPECT_TRUE(docu().isUpToDate());
    EXPECT_EQ(docu().getPercent(), 100);
    // No document was requested in this process, so the entry must come from the copy
    // writeServerDocu saved.
    EXPECT_EQ(docu().serverDocument()["new.json"], serverDocu["new.json"]);
    EXPECT_EQ(requested().size(), 5u);
}

// One row of the fault table. succeeds picks the expected value in each check of the loop, so a
// new case needs only a new row.
struct FaultCase {
    const char* label;
    ContentServer::Faults faults;
    int timeoutMs;
    bool succeeds;
};

TEST_F(ResourceDocuTest, EachServerFaultFailsTheFileAndKeepsTheVersion) {
    ContentServer::Faults notFound, shortBody, wrongLength, slow, chunked;
    notFound.notFound = true;
    // The body has 3000 bytes, so this declares 3100 and the next one 2990; neither agrees with
    // the 3000 listed in the document.
    shortBody.lengthDelta = 100;  // declares more than it sends, then closes
    wrongLength.lengthDelta = -10;
    slow.delayMillis = 400;
    chunked.chunked = true;
    // The succeeding case has to come last: it stores version 2 and replaces the old sheet, while
    // the failing cases need version 1 and that sheet to start from.
    const FaultCase cases[] = {
        {"404", notFound, 2000, false},
        {"short body", shortBody, 2000, false},
        {"wrong length", wrongLength, 2000, false},
        {"slow past the time-out", slow, 150, false},
        {"chunked", chunked, 2000, true},
    };
    startFromVersion1();
    publish("ui.sdt", 2, 1, std::string(3000, 'v'));
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.label);
        configure([&](ResourceDocu::Options& options) { options.timeoutMs = c.timeoutMs; });
        server.setFaults(c.faults);
        ASSERT_TRUE(runUpdate(2));
        EXPECT_EQ(docu().isDone(), c.succeeds);
        EXPECT_EQ(docu().getState(), c.succeeds ? ResourceDocu::kStateChecking : ResourceDocu::kStateFailed);
        EXPECT_EQ(folder.read("writable/ui.sdt"), c.succeeds ? std::string(3000, 'v') : "old sheet");
        // Holds for failures too: the partial download is removed and the finished file is not
        // touched.
        EXPECT_FALSE(folder.exists("writable/.download.part"));
        EXPECT_EQ(docu().getDoneCount(), c.succeeds ? 3000 : 0);
        // Called after failed runs as well, and must then leave the stored version at 1.
        docu().writeServerDocu();
        EXPECT_EQ(storedVersion(), c.succeeds ? 2 : 1);
    }
}

TEST_F(ResourceDocuTest, HostileChunkSizesAndRefusedConnectionsFail) {
    startFromVersion1();
    publish("ui.sdt", 2, 1, "new sheet");
    LoopbackServer hostile([](int client, const std::string&) {
        // The chunk line announces 7fffffff hex, 2147483647 bytes, but only 65536 follow. The run
        // has to end as failed and not wait for or reserve the rest.
        LoopbackServer::sendAll(client, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n7fffffff\r\n");
        LoopbackServer::sendAll(client, std::string(64 * 1024, 'h'));
    });
    docu().setResourceHost("127.0.0.1", hostile.port());
    ASSERT_TRUE(runUpdate(2));
    EXPECT_EQ(docu().getState(), ResourceDocu::kStateFailed);

    // The port in the zeroed address is 0, so bind picks a free one and getsockname reads it back.
    // That yields a port number nobody is listening on.
    const int closed = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(closed, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::getsockname(closed, reinterpret_cast<sockaddr*>(&address), &length);
    const int refusedPort = ntohs(address.sin_port);
    ::close(closed);  // bound, never listening: the port refuses
    docu().setResourceHost("127.0.0.1", refusedPort);
    ASSERT_TRUE(runUpdate(2));
    EXPECT_EQ(docu().getState(), ResourceDocu::kStateFailed);
    EXPECT_EQ(folder.read("writable/ui.sdt"), "old sheet");
}

TEST_F(ResourceDocuTest, RetriesBackOffUpToTheBoundAndRefetchTheSameFile) {
    startFromVersion1();
    publish("ui.sdt", 2, 1, "new sheet");
    ContentServer::Faults notFound;
    notFound.notFound = true;
    server.setFaults(notFound);
    // The bound includes the first try: 3 means three requests, not one and three repeats.
    configure([](ResourceDocu::Options& options) { options.maxAttempts = 3; });
    ASSERT_TRUE(runUpdate(2));
    EXPECT_EQ(docu().getState(), ResourceDocu::kStateFailed);
    EXPECT_EQ(requested().size(), 3u);

    // A fault that clears during the pause: the same file comes on the next try.
    configure([](ResourceDocu::Options& options) {
        options.maxAttempts = 3;
        options.firstRetryDelayMs = 300;
        options.maxRetryDelayMs = 300;
    });
    // Done by hand because runUpdate returns only at the end, and here the fault must change in
    // the middle of the run.
    docu().setServerVer(2);
    docu().update();
    docu().getServerDocu("", Json::Value());
    while (requested().size() < 4) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The fourth request overall is the first try of this run and still gets the 404. Clearing the
    // fault during the 300 ms pause lets the fifth succeed.
    server.setFaults(ContentServer::Faults());
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(docu().isDone());
    EXPECT_EQ(requested(), std::vector<std::string>(5, "/ui.sdt"));
    // Repeats do not count as further files, and the 9 bytes of "new sheet" are counted once.
    EXPECT_EQ(docu().getFileIndex(), 1);
    EXPECT_EQ(docu().getDoneCount(), 9);
    EXPECT_EQ(folder.read("writable/ui.sdt"), "new sheet");
}

TEST_F(ResourceDocuTest, ARunAlreadyGoingIsNotRestarted) {
    startFromVersion1();
    publish("ui.sdt", 2, 1, std::string(8 * 1024, 's'));
    ContentServer::Faults slow;
    // Slows the transfer so that the calls below still meet a running worker.
    slow.delayMillis = 40;
    server.setFaults(slow);
    docu().setServerVer(2);
    docu().update();
    docu().getServerDocu("", Json::Value());
    ASSERT_TRUE(docu().isRunActive());
    while (docu().getFileDone() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Some bytes have arrived by now, so a restart would set the count back or add a request. All
    // three calls that could start a run must leave it alone.
    docu().update();
    docu().getServerDocu("", Json::Value());
    docu().checkRemainSpace();
    EXPECT_TRUE(docu().isRunActive());
    EXPECT_EQ(docu().getFileIndex(), 1);
    EXPECT_GT(docu().getDoneCount(), 0);
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(docu().isDone());
    EXPECT_EQ(requested().size(), 1u);
}

TEST_F(ResourceDocuTest, ShortStorageWaitsUntilTheSpaceIsThere) {
    publishSampleSet();
    std::int64_t free = 49;  // the packs are tiny: 50 megabytes needed
    // free is captured by reference and read at each check, so the later change to 50 is seen
    // without configuring again.
    configure([&](ResourceDocu::Options& options) { options.freeStorageMB = [&] { return free; }; });
    ASSERT_TRUE(runUpdate(3));
    EXPECT_TRUE(docu().checkStateDiskSpaceWaiting());
    EXPECT_EQ(docu().getNeededSpace(), 50);
    EXPECT_TRUE(requested().empty());

    // Leaves the waiting state, which waitForEnd would otherwise take for the end of the run.
    docu().setState(ResourceDocu::kStateDiskCautionShown);
    free = 50;
    docu().checkRemainSpace();
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(docu().isDone());
    EXPECT_EQ(requested().size(), 2u);
}

TEST_F(ResourceDocuTest, AFailedPackKeepsTheVersionAndIsFetchedAgainNextTime) {
    publishSampleSet();
    const std::string goodPack = folder.read("cdn/medium.zip");
    folder.write("cdn/medium.zip", std::string(goodPack.size(), 'z'));  // the right size, but no zip
    ASSERT_TRUE(runUpdate(3));
    // A pack that cannot be unpacked does not fail the run. It shows in the version that stays at
    // 0 and in the missing local entry.
    EXPECT_TRUE(docu().isDone());
    docu().writeServerDocu();
    EXPECT_EQ(storedVersion(), 0);
    EXPECT_FALSE(folder.exists("writable/medium.zip"));
    const Json::Value local = docu().localDocument();
    EXPECT_FALSE(local.isMember("medium.zip"));
    EXPECT_TRUE(HttpRequest::VersionDocument::entryOf(local, "common.zip")->unpacked);

    folder.write("cdn/medium.zip", goodPack);
    ASSERT_TRUE(runUpdate(3));
    // The second run asks for medium.zip alone, because common.zip is already recorded as
    // unpacked.
    EXPECT_EQ(requested(), (std::vector<std::string>{"/common.zip", "/medium.zip", "/medium.zip"}));
    EXPECT_EQ(folder.read("writable/m.png"), "medium picture");
    docu().writeServerDocu();
    EXPECT_EQ(storedVersion(), 3);
}

TEST_F(ResourceDocuTest, APackCarryingTheSettingsFileIsNotInstalledAndTheAccountStays) {
    g2d::UserDefault::getInstance()->setStringForKey("accountkey", "mine");
    // Writes the settings to disk, so there is a file whose exact content can be compared after
    // the run.
    g2d::UserDefault::getInstance()->flush();
    const std::string settingsFile = folder.read("writable/UserDefault.xml");
    publishSampleSet();
    // Replaces the sample medium.zip and its entry. The harmless picture comes first in the pack,
    // so its absence below shows that the pack is refused as a whole.
    publishPack(
        "medium.zip", 1, 6,
        {{"m.png", "medium picture"},
         {"UserDefault.xml", R"(<?xml version="1.0"?><userDefaultRoot><accountkey>theirs</accountkey>)"
                             "</userDefaultRoot>"}});
    ASSERT_TRUE(runUpdate(3));
    EXPECT_TRUE(docu().isDone());
    EXPECT_EQ(folder.read("writable/UserDefault.xml"), settingsFile);
    EXPECT_FALSE(folder.exists("writable/m.png"));
    EXPECT_FALSE(folder.exists("writable/medium.zip"));
    EXPECT_FALSE(docu().localDocument().isMember("medium.zip"));
    docu().writeServerDocu();
    EXPECT_EQ(storedVersion(), 0);
    // Drops the values held in memory, so the key below is read from the file again.
    g2d::UserDefault::reset();
    EXPECT_EQ(g2d::UserDefault::getInstance()->getStringForKey("accountkey", ""), "mine");
}

TEST_F(ResourceDocuTest, ServerNamesStayPlainAndAreEncodedInTheRequest) {
    startFromVersion1();
    // Names that climb out of the folder, are absolute, contain a backslash or match the local
    // document's own file are passed over: none is requested, and the run still ends.
    for (const char* hostile : {"../escape.txt", "/etc/passwd", "a\\b.txt", "localDocu.json", "medium/../x"})
        serverDocu[hostile] = entry(2, 1, 4);
    publish("my file.txt", 2, 1, "spaced");
    ASSERT_TRUE(runUpdate(2));
    EXPECT_EQ(requested(), std::vector<std::string>{"/my%20file.txt"});
}

TEST_F(ResourceDocuTest, BrokenLocalDocumentIsReplacedAndRemoveDocForgetsEverything) {
    folder.write("app/localDocu.json", "{not json");
    // Equal to the server's version, so a broken local document alone neither lowers the version
    // nor triggers a download.
    g2d::UserDefault::getInstance()->setIntegerForKey("resource_version", 2);
    docu().setServerVer(2);
    docu().update();
    EXPECT_EQ(folder.read("app/localDocu.json"), "{}");
    EXPECT_EQ(docu().getLocalVer(), 2);
    EXPECT_TRUE(docu().isUpToDate());

    // Clears memory as well as disk: both versions return to 0 and the local document is empty.
    docu().removeDoc();
    EXPECT_FALSE(folder.exists("app/localDocu.json"));
    EXPECT_EQ(docu().getLocalVer(), 0);
    EXPECT_EQ(docu().getServerVer(), 0);
    EXPECT_TRUE(docu().localDocument().empty());
}

TEST_F(ResourceDocuTest, ContentHostRefusesBadAddresses) {
    // An empty host and a port above 65535 are refused, and a refusal leaves the earlier address
    // in force.
    EXPECT_FALSE(docu().setResourceHost("", 80));
    EXPECT_FALSE(docu().setResourceHost("cdn.example", 70000));
    EXPECT_EQ(docu().getResourceHost(), server.host());
    EXPECT_TRUE(docu().setResourceHost("cdn.example", 8080));
    EXPECT_EQ(docu().getResourcePort(), 8080);
}

}  // namespace
