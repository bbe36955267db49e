/*
 * Pins down the input script language: what each verb stores in its command, which lines are
 * refused, how included files are spliced in and when commands fall due. Scripts come in as a
 * string through parse or as a file through load; both yield a list of commands, each remembering
 * where it was written, or fail with a message naming that place. Commands are then drawn with
 * takeDue, one call to a frame, and some of them close the batch for their frame.
 */
#include <gtest/gtest.h>

#include "host/desktop/InputScript.h"
#include "tests/support/TempFolder.h"

namespace {

using krvhost::InputScript;
using Kind = InputScript::Command::Kind;

TEST(InputScriptVerbsTest, EveryVerbReadsItsArguments) {
    // The command that one line should become. Fields the verb does not use have to stay empty or
    // zero, so a number stored in the wrong place fails too: battle quest 3 puts 3 in stage,
    // play-battle 900 puts 900 in frames, and battle pvp 1 5 9 fills cells.
    struct Case {
        std::string line;
        Kind kind;
        std::string text;
        std::vector<int> cells;
        int frames;
        int stage;
    };
    // Two rows carry rules that are easy to break. A bare play-battle takes kDefaultBattleFrames
    // in place of a number. For text, blanks before the verb are dropped and one space after it is
    // the separator, while the rest is kept as typed, so the last row yields " two words " with
    // its outer spaces.
    const Case cases[] = {
        {"press BUTTON/OK", Kind::Press, "BUTTON/OK", {}, 0, 0},
        {"press-if-shown BUTTON/OK", Kind::PressIfShown, "BUTTON/OK", {}, 0, 0},
        {"drag 10 20 30.5 40 6", Kind::Drag, "", {}, 6, 0},
        {"tapcell 11", Kind::TapCell, "", {11}, 0, 0},
        {"chain 11 12 22 23", Kind::Chain, "", {11, 12, 22, 23}, 0, 0},
        {"play-battle", Kind::PlayBattle, "", {}, InputScript::kDefaultBattleFrames, 0},
        {"play-battle 900", Kind::PlayBattle, "", {}, 900, 0},
        {"shot home-open", Kind::Shot, "home-open", {}, 0, 0},
        {"shot-if SceneResult level-up", Kind::ShotIf, "level-up", {}, 0, 0},
        {"tap-if SceneResult 320 480", Kind::TapIf, "", {}, 0, 0},
        {"drag-if SceneAttendance 320 900 320 300 20", Kind::DragIf, "", {}, 20, 0},
        {"expect SceneMyPage", Kind::Expect, "SceneMyPage", {}, 0, 0},
        {"expect KRV::ScenePuzzle", Kind::Expect, "KRV::ScenePuzzle", {}, 0, 0},
        {"battle quest 3", Kind::Battle, "quest", {}, 0, 3},
        {"battle daily 4", Kind::Battle, "daily", {}, 0, 4},
        {"battle devil", Kind::Battle, "devil", {}, 0, 0},
        {"battle raid", Kind::Battle, "raid", {}, 0, 0},
        {"battle worldboss", Kind::Battle, "worldboss", {}, 0, 0},
        {"battle pvp", Kind::Battle, "pvp", {}, 0, 0},
        {"battle pvp 1 5 9", Kind::Battle, "pvp", {1, 5, 9}, 0, 0},
        {"open PopupCardInfo", Kind::Open, "PopupCardInfo", {}, 0, 0},
        {R"(grant {"gem": 5, "wine": 1})", Kind::Grant, R"({"gem": 5, "wine": 1})", {}, 0, 0},
        {"celebrate B", Kind::Celebrate, "B", {}, 0, 0},
        {"store late", Kind::Store, "late", {}, 0, 0},
        {"store restart", Kind::Store, "restart", {}, 0, 0},
        {"store deliver", Kind::Store, "deliver", {}, 0, 0},
        {"  text  two words ", Kind::Text, " two words ", {}, 0, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto script = InputScript::parse(c.line, error);
        // These two are ASSERTs because the lines below read the first command, which must exist.
        ASSERT_TRUE(script) << c.line << ": " << error;
        ASSERT_EQ(script->commands().size(), 1u) << c.line;
        const InputScript::Command& command = script->commands()[0];
        EXPECT_EQ(command.kind, c.kind) << c.line;
        EXPECT_EQ(command.text, c.text) << c.line;
        EXPECT_EQ(command.cells, c.cells) << c.line;
        EXPECT_EQ(command.frames, c.frames) << c.line;
        EXPECT_EQ(command.stage, c.stage) << c.line;
        EXPECT_EQ(command.where, "script line 1") << c.line;
    }
    std::string error;
    // The table has no columns for coordinates or the screen name, so a few lines are parsed again
    // to check those. 30.5 has an exact float value, which is why plain equality works.
    const auto drag = InputScript::parse("drag 10 20 30.5 40 6", error);
    EXPECT_EQ(drag->commands()[0].x2, 30.5f);
    EXPECT_EQ(drag->commands()[0].y2, 40.0f);
    const auto tapIf = InputScript::parse("tap-if KRV::SceneResult 320 480", error);
    EXPECT_EQ(tapIf->commands()[0].screen, "KRV::SceneResult");
    EXPECT_EQ(tapIf->commands()[0].x, 320.0f);
    EXPECT_EQ(InputScript::parse("shot-if SceneResult a", error)->commands()[0].screen, "SceneResult");
}

// The refused lines mark the edges of the accepted ones above: a chain needs at least two cells, a
// drag at least one frame, and a daily battle takes stage 4 but not 5. Raid and devil take no
// stage at all, and grant wants a complete JSON object, so an array is turned down like an
// unclosed brace.
TEST(InputScriptVerbsTest, LinesThatDoNotParseNameTheirLine) {
    const char* bad[] = {
        "press OK",
        "press /OK",
        "press BUTTON/",
        "press A/B/C",
        "press A/B C",
        "drag 1 2 3 4",
        "drag 1 2 3 4 0",
        "drag 1 2 3 4 5 6",
        "tapcell 18",
        "tapcell 0",
        "tapcell 11 12",
        "tapcell",
        "chain 11",
        "chain 11 99",
        "chain 11 x",
        "play-battle 0",
        "play-battle ten",
        "play-battle 5 6",
        "shot",
        "shot a b",
        "expect",
        "battle quest",
        "battle quest 0",
        "battle raid 3",
        "battle quest 3 4",
        "battle daily",
        "battle daily 5",
        "battle devil 1",
        "battle pvp 1 5 9 13 2",
        "battle pvp -1",
        "battle pvp atk",
        "include",
        "include a b",
        "press BUTTON/OK x",
        "open",
        "open a b",
        "grant",
        "tap-if SceneResult 320",
        "tap-if 320 480",
        "shot-if SceneResult",
        "drag-if 320 900 320 300 20",
        "drag-if SceneAttendance 320 900 320 300",
        "grant [1, 2]",
        "celebrate C",
        "store later",
        "store twice twice",
        "grant {\"gem\": 5",
    };
    for (const char* line : bad) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(std::string("wait 1\n# note\n") + line, error)) << line;
        EXPECT_NE(error.find("line 3"), std::string::npos) << line << ": " << error;
    }
}

// An include is looked up from the folder of the file that names it: start.script asks for
// battle.script and gets the one beside it in tour, though main.script lies a level higher.
TEST(InputScriptVerbsTest, IncludedScriptsPlayInPlaceAndErrorsNameTheWholeRoad) {
    krvtest::TempFolder folder;
    folder.write("tour/battle.script", "battle quest 3\nplay-battle\n");
    folder.write("tour/start.script", "expect SceneTitle\ninclude battle.script\n");
    const std::string main =
        folder.write("main.script", "wait 2\ninclude tour/start.script\nexpect SceneMyPage\n");
    std::string error;
    auto script = InputScript::load(main, error);
    ASSERT_TRUE(script) << error;
    std::vector<std::string> where;
    // An include leaves no command of its own. Seven lines in three files become five commands, in
    // the order they will be played.
    for (const auto& command : script->commands()) where.push_back(command.where);
    // Each place is written as the chain of includes that led there, joined by " > ", with file
    // names only and no folders.
    const std::string start = "main.script line 2 > start.script line ";
    EXPECT_EQ(where,
              (std::vector<std::string>{"main.script line 1", start + "1", start + "2 > battle.script line 1",
                                        start + "2 > battle.script line 2", "main.script line 3"}));

    folder.write("tour/broken.script", "expect SceneTitle\njump\n");
    folder.write("bad.script", "include tour/broken.script\n");
    EXPECT_FALSE(InputScript::load(folder.file("bad.script"), error));
    EXPECT_NE(error.find("bad.script line 1 > broken.script line 2"), std::string::npos) << error;
    // A file that cannot be read is reported at the include line that asked for it, since it has
    // no lines of its own to name.
    folder.write("missing.script", "wait 1\ninclude nowhere.script\n");
    EXPECT_FALSE(InputScript::load(folder.file("missing.script"), error));
    EXPECT_NE(error.find("missing.script line 2: cannot read script"), std::string::npos) << error;
    // A script that includes itself is stopped by the limit on nesting, so the load ends with an
    // error and does not recurse without end.
    folder.write("loop.script", "include loop.script\n");
    EXPECT_FALSE(InputScript::load(folder.file("loop.script"), error));
    EXPECT_NE(error.find("nest deeper"), std::string::npos) << error;
}

// A chain or a play-battle closes the batch it is in, so the first call gives tap and chain, and
// the second back and play-battle. The wait of 1 is therefore met only in the third call, which
// comes back empty, and the last back follows in the fourth.
TEST(InputScriptVerbsTest, ACommandThatSpansFramesHoldsBackTheNextOnes) {
    std::string error;
    auto script = InputScript::parse("tap 1 1\nchain 11 12 13\nback\nplay-battle\nwait 1\nback\n", error);
    ASSERT_TRUE(script) << error;
    auto first = script->takeDue();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1].kind, Kind::Chain);
    auto second = script->takeDue();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].kind, Kind::Back);
    EXPECT_EQ(second[1].kind, Kind::PlayBattle);
    EXPECT_TRUE(script->takeDue().empty());  // the wait
    EXPECT_EQ(script->takeDue().size(), 1u);
    EXPECT_TRUE(script->finished());
}

}  // namespace
