// The log-in's player-state rebuild from a large reply, against jsoncpp parsing the same bytes.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "data/model/CardListModel.h"
#include "net/DefaultCallBack.h"
#include "platform/engine/system/FileUtils.h"
#include "tests/Classes/net/rebuild/FullReply.h"
#include "ui/ZRLog.h"

namespace {

// A heavy account: a full card box, a full item box, both worlds played through, many friends.
rebuildfixture::Sizes largeAccount() {
    // Fields not set here keep the defaults of Sizes.
    rebuildfixture::Sizes sizes;
    sizes.cards = 2000;
    sizes.items = 1500;
    sizes.stagesPerWorld = 300;
    sizes.friends = 100;
    return sizes;
}

// Keeps one reply in two forms, as text for the parse benchmark and as a parsed tree for the
// handler, so both measure the same data.
class ReplyFixture {
  public:
    ReplyFixture() {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "krv_rebuild_bench";
        std::filesystem::create_directories(folder);
        // Anything saved through the writable path during a rebuild lands in the temporary folder.
        g2d::FileUtils::getInstance()->setWritablePath(folder.string() + "/");
        ZRLog::setSink([](std::string_view) {});
        Json::StreamWriterBuilder writer;
        // Empty indentation writes compact JSON. Line breaks and tabs would inflate both the byte
        // count and the parse time.
        writer["indentation"] = "";
        text_ = Json::writeString(writer, rebuildfixture::fullReply(largeAccount()));
        // The tree is read back from the text instead of being kept from fullReply, so the handler
        // gets what a parser produces. It has to come last, as it needs text_.
        parse(data_);
    }
    const std::string& text() const { return text_; }
    const Json::Value& data() const { return data_; }

    // One reader serves all calls, so making it is not timed. The method can be const because a
    // const unique_ptr still gives access to a reader that is not const.
    void parse(Json::Value& into) const {
        std::string error;
        reader_->parse(text_.data(), text_.data() + text_.size(), &into, &error);
    }

  private:
    std::unique_ptr<Json::CharReader> reader_{Json::CharReaderBuilder().newCharReader()};
    std::string text_;
    Json::Value data_;
};

ReplyFixture& fixture() {
    static ReplyFixture instance;
    return instance;
}

void rebuild(const Json::Value& data) {
    // The models are process-wide, so each call after the first meets the state the previous one
    // left behind.
    DefaultCallBack::inst().accountGetUserInfos("", data);
    benchmark::DoNotOptimize(CardListModel::inst().cards.size());
}

// Gives the mean seconds of one round, and needs at least one.
double secondsOf(const std::function<void()>& work, int rounds) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void BM_UserInfosJsonParse(benchmark::State& state) {
    const ReplyFixture& reply = fixture();
    for (auto _ : state) {
        // Declared inside the loop so that freeing the tree counts along with building it.
        Json::Value root;
        reply.parse(root);
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reply.text().size()));
}
BENCHMARK(BM_UserInfosJsonParse)->Unit(benchmark::kMillisecond);

// The handler alone, on the already parsed reply: what the reply pump adds to the parse.
void BM_RebuildUserInfos(benchmark::State& state) {
    const ReplyFixture& reply = fixture();
    for (auto _ : state) rebuild(reply.data());
    // The handler never reads the text. Its size is used so that the throughput lines up with the
    // parse benchmark's.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reply.text().size()));
    // Both measured here the same way, so the counter reads as "times the bare parse".
    constexpr int kRounds = 5;
    const double parse = secondsOf(
        [&reply] {
            Json::Value root;
            reply.parse(root);
            benchmark::DoNotOptimize(root);
        },
        kRounds);
    const double build = secondsOf([&reply] { rebuild(reply.data()); }, kRounds);
    state.counters["rebuild_over_parse"] = build / parse;
    state.counters["reply_kB"] = static_cast<double>(reply.text().size()) / 1024;
    // Can be held against the 2000 cards the reply was sized for.
    state.counters["cards"] = static_cast<double>(CardListModel::inst().cards.size());
}
BENCHMARK(BM_RebuildUserInfos)->Unit(benchmark::kMillisecond);

}  // namespace
