/*
 * Plays random input against the running game, at most one new action before each frame.
 * beforeFrame() first deals with a battle that has ended, then continues a drag or chain in
 * progress, then lets a pause run out, and only then picks a new action by weighted draw. Choices
 * come from one seeded generator, so adding, removing or reordering a draw changes everything a
 * given seed plays afterwards. Actions are logged through note(), which keeps the most recent ones
 * for a report.
 */
#include "host/desktop/MonkeyPlayer.h"

#include <algorithm>
#include <array>

#include "battle/Block.h"
#include "battle/BoardCell.h"
#include "battle/ScenePuzzle.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/ScreenQuery.h"
#include "host/desktop/ScriptBattle.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"

namespace krvhost {

namespace {

using KRV::BoardCell;
using Result = ScriptPlayer::Step::Result;

// The screens whose back key ends the game, at once or through the quit question: a soak that
// confirmed it would end long before its frames are played.
constexpr std::array<const char*, 6> kBackClosesGame = {"SceneIntro",  "SceneTitle",  "SceneDownload",
                                                        "ScenePuzzle", "SceneNotice", "SceneMyPage"};
// Most blocks in a random chain; the walk draws a length from 1 to 6.
constexpr int kLongestWalk = 6;
constexpr int kLongestDragFrames = 12;
constexpr int kLongText = 5000;

// Drops the fractions for the log only. A button centre at 120.5 is logged as 120 but tapped at
// 120.5.
std::string point(float x, float y) {
    return std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
}

}  // namespace

// The seed is stored twice: seed_ stays as given so a run can be reported and repeated, while
// state_ moves on with each number drawn.
MonkeyPlayer::MonkeyPlayer(std::uint64_t seed, DesktopHost& host) : seed_(seed), state_(seed), host_(host) {}

MonkeyPlayer::~MonkeyPlayer() = default;

// splitmix64: small, and the same numbers on every compiler and library.
std::uint64_t MonkeyPlayer::nextRandom() {
    // The state advances before it is mixed, and its unsigned overflow is intended. Changing a
    // constant or a shift would make known seeds play differently.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int MonkeyPlayer::draw(int count) {
    // A count of 0 or 1 gives 0 without using up a random number. Since 0 is also the answer for
    // an empty list, callers must check for emptiness before using the result as an index.
    return count <= 1 ? 0 : static_cast<int>(nextRandom() % static_cast<std::uint64_t>(count));
}

bool MonkeyPlayer::backClosesGame(const std::string& screen) {
    return std::any_of(kBackClosesGame.begin(), kBackClosesGame.end(),
                       [&](const char* name) { return ScreenQuery::namesScreen(name, screen); });
}

std::string MonkeyPlayer::nastyText(std::uint64_t pick) {
    static const std::array<std::string, 7> texts = {
        "\xED\x95\x9C\xEA\xB8\x80 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xF0\x9F\x90\x92\xF0\x9F\x8E\xB4",
        "%s%d%n%x%%{0}{1}%@ %1$s",
        "\x01\x02\x07\x08\t\r\n\x1b[2J\x7f",
        "\xff\xfe\xc0\xaf\xed\xa0\x80 broken UTF-8",
        "\xE2\x80\xAE\xE2\x80\x8B\xE2\x80\x8D\xEF\xBB\xBF right-to-left",
        "",
        "",
    };
    // One choice more than the table holds: with seven texts the index runs from 0 to 7, and 7,
    // for example from pick 15, builds the long text instead.
    const std::size_t index = pick % (texts.size() + 1);
    if (index == texts.size()) {
        std::string longText;
        while (longText.size() < kLongText) longText += "\xEA\xB0\x80W%s";
        return longText;
    }
    return texts[index];
}

void MonkeyPlayer::beforeFrame() {
    leaveEndedBattle();
    // While a drag or chain is under way no other input is given and the pause does not count
    // down, so the pause drawn when it started begins after it ends.
    if (running_) {
        std::string ignored;  // a step cut short by the game (a battle gone mid-chain) just ends
        if (running_->next(host_, ignored) != Result::Going) running_.reset();
        return;
    }
    if (pause_ > 0) {
        --pause_;
        return;
    }
    // Taken before act(), because the input itself may open or close a dialog and note() reads
    // this flag.
    lastInputOnDialog_ = ScreenQuery::dialogOpen();
    act();
    pause_ = draw(kLongestPause + 1);
}

void MonkeyPlayer::leaveEndedBattle() {
    KRV::ScenePuzzle* battle = ScriptBattle::running();
    if (!battle || battle->outcome() == KRV::ScenePuzzle::Outcome::None) {
        battleOverFrames_ = 0;
        return;
    }
    // Comparing for equality makes this fire once, on the frame where the count reaches the limit.
    // The count then keeps rising, so leaving is not requested again until a frame without a
    // finished battle has reset it.
    if (++battleOverFrames_ != ScriptPlayer::kBattleExitFrames) return;
    note("the battle is over and still on screen: back to the home screen");
    ScriptBattle::leaveForHome();
}

void MonkeyPlayer::act() {
    // In a battle, seven turns in ten try a chain. When chain() returns false the turn falls
    // through to the general draw, so it is still used.
    if (ScriptBattle::running() && draw(10) < 7 && chain()) return;
    // A bare home screen leads nowhere, so the battle is its only way on.
    if (onHome() && ScreenQuery::touchables().empty() && draw(20) == 0) return enterBattle();
    // Out of 100: 59 button taps (55 and the 4 from 95 to 98), 15 taps anywhere, 12 drags, 6 back
    // keys, 7 texts and 1 battle.
    const int roll = draw(100);
    if (roll < 55)
        tapTouchable();
    else if (roll < 70)
        tapAnywhere();
    else if (roll < 82)
        drag();
    else if (roll < 88)
        back();
    else if (roll < 95)
        typeText();
    else if (roll < 99)
        tapTouchable();
    else
        enterBattle();
}

// Half the time the longest chain on the board, else a random walk from a random cell, which the
// battle may take in part or not at all.
bool MonkeyPlayer::chain() {
    KRV::ScenePuzzle* battle = ScriptBattle::running();
    if (!ScriptBattle::waitsForChain(battle)) return false;
    std::vector<KRV::Block*> blocks;
    if (draw(2) == 0) {
        blocks = ScriptBattle::findChain(battle);
    } else {
        const int column = draw(BoardCell::kColumns);
        const int row = draw(BoardCell::kRows);
        // Cell codes count from 1, tens for the column and units for the row: column 2 and row 3
        // drawn from zero give 34.
        KRV::Block* block = ScriptBattle::blockAt(battle, (column + 1) * 10 + row + 1);
        // Each round adds the current block and moves to a random neighbour, ending early when
        // there is none. If blockAt finds no block, the list stays empty and chain() returns false
        // below without logging anything.
        for (int steps = draw(kLongestWalk) + 1; block && steps > 0; --steps) {
            blocks.push_back(block);
            const std::vector<KRV::Block*> next = battle->getNeighborBlock(block);
            block =
                next.empty() ? nullptr : next[static_cast<std::size_t>(draw(static_cast<int>(next.size())))];
        }
    }
    const std::vector<int> cells = ScriptBattle::codesOf(blocks);
    if (cells.empty()) return false;
    std::string text = "chain";
    for (int cell : cells) {
        text += ' ';
        text += std::to_string(cell);
    }
    note(text);
    running_ = ScriptPlayer::traceSteps(cells);
    // The first step runs in this same frame; beforeFrame() plays the rest, one a frame. By now
    // text has been logged and serves only to receive an error, which is ignored.
    if (running_->next(host_, text) != Result::Going) running_.reset();
    return true;
}

void MonkeyPlayer::tapTouchable() {
    const std::vector<g2d::Node*> touchables = ScreenQuery::touchables();
    if (touchables.empty()) return tapAnywhere();
    const ScreenQuery::Box box = ScreenQuery::screenBox(
        touchables[static_cast<std::size_t>(draw(static_cast<int>(touchables.size())))]);
    const float x = box.x + box.width / 2;
    const float y = box.y + box.height / 2;
    note("tap " + point(x, y) + " (button)");
    host_.tap(x, y);
}

void MonkeyPlayer::tapAnywhere() {
    const float x = static_cast<float>(draw(host_.options().width));
    const float y = static_cast<float>(draw(host_.options().height));
    // One time in four the same point is tapped twice within one frame, logged as a single input.
    if (draw(4) == 0) {
        note("double tap " + point(x, y));
        host_.tap(x, y);
    } else {
        note("tap " + point(x, y));
    }
    host_.tap(x, y);
}

// Mostly within a scroll or table view when the screen has one, else across the screen.
void MonkeyPlayer::drag() {
    const std::vector<g2d::Node*> views = ScreenQuery::scrollViews();
    ScreenQuery::Box box{0, 0, static_cast<float>(host_.options().width),
                         static_cast<float>(host_.options().height)};
    if (!views.empty() && draw(4) > 0)
        box = ScreenQuery::screenBox(views[static_cast<std::size_t>(draw(static_cast<int>(views.size())))]);
    const auto inside = [&](float from, float size) {
        return from + static_cast<float>(draw(std::max(1, static_cast<int>(size))));
    };
    // Each coordinate is drawn in its own statement, which fixes the order of the draws. As
    // arguments of one call they could be evaluated in a different order by another compiler, and
    // the same seed would drag elsewhere.
    const float x1 = inside(box.x, box.width);
    const float y1 = inside(box.y, box.height);
    const float x2 = inside(box.x, box.width);
    const float y2 = inside(box.y, box.height);
    running_ = ScriptPlayer::dragSteps(x1, y1, x2, y2, draw(kLongestDragFrames) + 1);
    note("drag " + point(x1, y1) + " " + point(x2, y2));
    std::string ignored;
    if (running_->next(host_, ignored) != Result::Going) running_.reset();
}

void MonkeyPlayer::back() {
    const std::string screen = ScreenQuery::runningScreenName();
    // On a screen where back would end the game, the turn becomes a button tap.
    if (backClosesGame(screen)) return tapTouchable();
    note("back");
    host_.pressBack();
}

// The text answers the next text box the game opens; the tap may be the one that opens it.
void MonkeyPlayer::typeText() {
    // A new text is queued only when none is waiting, so unused texts do not pile up on screens
    // without a text box.
    if (host_.services().typedTextsWaiting() == 0) {
        const std::string text = nastyText(nextRandom());
        // Logs the size and not the text, which may hold line breaks and control bytes that would
        // spoil the one-line entries.
        note("text (" + std::to_string(text.size()) + " bytes)");
        host_.typeNextText(text);
    }
    tapTouchable();
}

// The home screen does not lead to a battle yet, so the monkey opens one on a stage still to clear.
void MonkeyPlayer::enterBattle() {
    if (!onHome()) return tapTouchable();
    std::optional<krvserver::DemoWorld::Stage> stage;
    // The stage is copied out of the world, so the battle can be started after withWorld() has
    // returned. Stage 1 is the fallback when no open stage is found.
    host_.gameServer().withWorld([&](krvserver::DemoWorld& world) {
        stage = world.firstOpenStage(0);
        if (!stage) stage = world.stage(1);
    });
    if (!stage) return tapTouchable();
    note("battle quest " + std::to_string(stage->stageId));
    std::string error;
    if (!ScriptBattle::startQuest(*stage, error)) note("battle not started: " + error);
}

bool MonkeyPlayer::onHome() {
    return ScreenQuery::namesScreen("SceneMyPage", ScreenQuery::runningScreenName());
}

void MonkeyPlayer::note(const std::string& input) {
    ++inputCount_;
    // Input is given before the frame is played, hence the added 1: after 811 frames the entry
    // reads "frame 812".
    inputs_.push_back("frame " + std::to_string(host_.frames() + 1) + ": " + input +
                      (lastInputOnDialog_ ? " (dialog open)" : ""));
    // Only the log is trimmed, to 50 entries; inputCount_ keeps the total for the run.
    if (inputs_.size() > kInputsKept) inputs_.pop_front();
}

std::string MonkeyPlayer::lastInputs() const {
    std::string text;
    for (const std::string& input : inputs_) text += "  " + input + "\n";
    return text;
}

}  // namespace krvhost
