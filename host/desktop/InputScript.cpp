/*
 * Turns script text into a flat list of commands and hands them out in batches as frames pass.
 * Each line's first word selects a reader from a table, and that reader checks the whole line
 * while loading, so a malformed line stops the load before anything is played. Included files are
 * read recursively into the same list at the point of the include, and each command keeps the
 * chain of files and lines that led to it. After loading, takeDue() moves through the list with
 * next_ and waitLeft_, the only state that changes during a run.
 */
#include "host/desktop/InputScript.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <json/json.h>

#include "battle/BoardCell.h"
#include "host/desktop/HostServices.h"

namespace krvhost {

namespace {

namespace fs = std::filesystem;
using Command = InputScript::Command;
using Kind = Command::Kind;

// Upper limit for the frame counts of wait, drag and play-battle alike; readFrames refuses
// anything above it, so a mistyped number fails at load instead of stalling a run.
constexpr int kMaxWaitFrames = 1000000;
// One cell for each place on the board, the longest chain readCells accepts.
constexpr int kMaxChainCells = KRV::BoardCell::kColumns * KRV::BoardCell::kRows;

// Skips blanks before testing for the end, so trailing spaces do not make a line invalid. It
// consumes those blanks but no word, which lets readCells and readBattleFrames use it to ask
// whether another word follows.
bool atEnd(std::istringstream& words) {
    return (words >> std::ws).eof();
}

// The lower limit differs by caller: a wait may be 0 frames, while a drag or a battle needs at
// least 1.
bool readFrames(std::istringstream& words, int low, int& frames) {
    return static_cast<bool>(words >> frames) && frames >= low && frames <= kMaxWaitFrames;
}

// Checks that the code names a real board cell before storing it, so cells never holds a code the
// board lacks. Whether neighbouring codes in a chain touch each other is not checked here.
bool readCell(std::istringstream& words, std::vector<int>& cells) {
    int code = 0;
    if (!(words >> code) || !KRV::BoardCell::fromCode(code)) return false;
    cells.push_back(code);
    return true;
}

// The rest of the line after the verb, as written.
std::string rest(const std::string& line, const std::string& verb) {
    // Skips the verb and exactly one separator. For "text hello" start is 5 and the result is
    // "hello"; a second space would be kept as part of the text, and a bare "text" gives an empty
    // string. This relies on the verb standing at position 0, which append ensures by cutting the
    // indentation.
    const size_t start = verb.size() + 1;
    return start < line.size() ? line.substr(start) : "";
}

bool readWord(std::istringstream& words, std::string& word) {
    return static_cast<bool>(words >> word) && atEnd(words);
}

// Each verb's reader takes the words after the verb (and the whole line, for text).
bool readWait(std::istringstream& words, const std::string&, Command& c) {
    return readFrames(words, 0, c.frames) && atEnd(words);
}

bool readTap(std::istringstream& words, const std::string&, Command& c) {
    return static_cast<bool>(words >> c.x >> c.y) && atEnd(words);
}

// tap-if SCREEN X Y and shot-if SCREEN NAME: only while that screen is shown, for a page a stored
// world may skip (a level reached, a first clear's rewards).
bool readTapIf(std::istringstream& words, const std::string&, Command& c) {
    return static_cast<bool>(words >> c.screen >> c.x >> c.y) && atEnd(words);
}

bool readShotIf(std::istringstream& words, const std::string&, Command& c) {
    return static_cast<bool>(words >> c.screen >> c.text) && atEnd(words);
}

bool readNothing(std::istringstream& words, const std::string&, Command&) {
    return atEnd(words);
}

// Takes the line rather than the word stream, because reading word by word would lose the spacing
// inside the text. It accepts any line, including one with no words after the verb.
bool readText(std::istringstream&, const std::string& line, Command& c) {
    c.text = rest(line, "text");
    return true;
}

// GROUP/KEY: two names with one slash between them.
bool readTextKey(std::istringstream& words, const std::string&, Command& c) {
    if (!readWord(words, c.text)) return false;
    const size_t slash = c.text.find('/');
    // Both names must be non-empty and a second slash is refused: "A/B" passes, while "/B", "A/"
    // and "A/B/C" fail.
    return slash != std::string::npos && slash > 0 && slash + 1 < c.text.size() &&
           c.text.find('/', slash + 1) == std::string::npos;
}

bool readDrag(std::istringstream& words, const std::string&, Command& c) {
    return static_cast<bool>(words >> c.x >> c.y >> c.x2 >> c.y2) && readFrames(words, 1, c.frames) &&
           atEnd(words);
}

// Reads the screen name and leaves the stream just behind it, so readDrag can carry on with the
// same four coordinates and frame count as a plain drag.
bool readDragIf(std::istringstream& words, const std::string& line, Command& c) {
    return static_cast<bool>(words >> c.screen) && readDrag(words, line, c);
}

bool readOneCell(std::istringstream& words, const std::string&, Command& c) {
    return readCell(words, c.cells) && atEnd(words);
}

bool readCells(std::istringstream& words, const std::string&, Command& c) {
    // The size is tested after each cell, so an overlong line is given up at the first cell too
    // many. A single cell is refused below, since a chain needs two; tapcell is the verb for one.
    while (!atEnd(words))
        if (!readCell(words, c.cells) || c.cells.size() > static_cast<size_t>(kMaxChainCells)) return false;
    return c.cells.size() >= 2;
}

bool readBattleFrames(std::istringstream& words, const std::string&, Command& c) {
    // The default is set first and stays when the line ends after the verb. "play-battle 300"
    // replaces it with 300, and "play-battle 0" is refused.
    c.frames = InputScript::kDefaultBattleFrames;
    return atEnd(words) || (readFrames(words, 1, c.frames) && atEnd(words));
}

bool readName(std::istringstream& words, const std::string&, Command& c) {
    return readWord(words, c.text);
}

// "quest STAGE", "tutorial" (the first stage, the tutorial running), "daily LEVEL" (1 easy .. 4 chaos),
// "devil", "raid", "worldboss" or "pvp [ITEM...]".
bool readBattle(std::istringstream& words, const std::string&, Command& c) {
    // The mode decides what may follow it: nothing, a list of item keys, or one number. Keys go
    // into cells and the number into stage, so the code that plays a battle has to look at text
    // first.
    if (!(words >> c.text)) return false;
    if (c.text == "tutorial") {
        c.stage = InputScript::kTutorialStage;
        return atEnd(words);
    }
    if (c.text == "devil" || c.text == "raid" || c.text == "worldboss") return atEnd(words);
    if (c.text == "pvp") {
        // Up to four battle item keys, one a slot.
        int key = 0;
        while (words >> key) {
            // Tested before the push, so four keys fit and a fifth rejects the line.
            if (key < 0 || c.cells.size() >= 4) return false;
            c.cells.push_back(key);
        }
        return words.eof();
    }
    if (c.text != "quest" && c.text != "daily") return false;
    if (!(words >> c.stage) || c.stage <= 0 || !atEnd(words)) return false;
    // Only the daily level has an upper limit here: "battle daily 5" is refused, "battle quest 5"
    // is accepted. Whether a quest stage exists is not known at load time.
    return c.text == "quest" || c.stage <= InputScript::kDailyLevels;
}

// The slot shares the stage field with battle and runs from 0 to 7.
bool readSlot(std::istringstream& words, const std::string&, Command& c) {
    return static_cast<bool>(words >> c.stage) && c.stage >= 0 && c.stage < 8 && atEnd(words);
}

// One JSON object on the rest of the line.
bool readGrant(std::istringstream&, const std::string& line, Command& c) {
    c.text = rest(line, "grant");
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(c.text);
    // The parsed value is used only for this check and then dropped; the command keeps the JSON as
    // text. The parser's own message is dropped too, so append reports the line as not understood.
    return Json::parseFromStream(builder, in, &value, &errors) && value.isObject();
}

// The story to celebrate: A or B.
bool readStory(std::istringstream& words, const std::string&, Command& c) {
    return readWord(words, c.text) && (c.text == "A" || c.text == "B") && atEnd(words);
}

// The desktop store's answer to the next purchases, or "deliver" for the answers it holds.
bool readStoreAnswer(std::istringstream& words, const std::string&, Command& c) {
    return readWord(words, c.text) && (c.text == "deliver" || HostServices::isStoreAnswer(c.text));
}

// The desktop social network's answer from now on.
bool readSocialAnswer(std::istringstream& words, const std::string&, Command& c) {
    return readWord(words, c.text) && (c.text == "success" || c.text == "cancel" || c.text == "fail");
}

// Ties a word of the script to its kind and to the function that reads its arguments. A reader
// returns false for a line it cannot accept and may leave the command half filled, which is
// harmless because append then discards it.
struct Verb {
    Kind kind;
    bool (*read)(std::istringstream& words, const std::string& line, Command& command);
};

// Built on the first call and shared afterwards. A new verb needs an entry here as well as a Kind;
// include is absent because append handles it before looking at this table.
const std::map<std::string, Verb>& verbs() {
    static const std::map<std::string, Verb> table = {
        {"wait", {Kind::Wait, readWait}},
        {"tap", {Kind::Tap, readTap}},
        {"tap-if", {Kind::TapIf, readTapIf}},
        {"shot-if", {Kind::ShotIf, readShotIf}},
        {"back", {Kind::Back, readNothing}},
        {"text", {Kind::Text, readText}},
        {"press", {Kind::Press, readTextKey}},
        {"press-if-shown", {Kind::PressIfShown, readTextKey}},
        {"drag", {Kind::Drag, readDrag}},
        {"drag-if", {Kind::DragIf, readDragIf}},
        {"tapcell", {Kind::TapCell, readOneCell}},
        {"chain", {Kind::Chain, readCells}},
        {"play-battle", {Kind::PlayBattle, readBattleFrames}},
        {"shot", {Kind::Shot, readName}},
        {"expect", {Kind::Expect, readName}},
        {"open", {Kind::Open, readName}},
        {"battle", {Kind::Battle, readBattle}},
        {"tapfighter", {Kind::TapFighter, readSlot}},
        {"grant", {Kind::Grant, readGrant}},
        {"store", {Kind::Store, readStoreAnswer}},
        {"celebrate", {Kind::Celebrate, readStory}},
        {"social", {Kind::Social, readSocialAnswer}},
    };
    return table;
}

bool readCommand(const std::string& line, Command& command) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    // The verb must match a key exactly, including case. The stream now stands behind the verb,
    // which is where the readers expect it.
    const auto known = verbs().find(verb);
    if (known == verbs().end()) return false;
    command.kind = known->second.kind;
    command.line = line;
    return known->second.read(words, line, command);
}

// Binary mode keeps the bytes as they are on disk, so append removes carriage returns itself. An
// empty file gives an empty string, not nullopt, and loads as a script without commands.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream source;
    source << in.rdbuf();
    return source.str();
}

}  // namespace

// Decides where takeDue() ends a batch. Wait is not listed because takeDue() handles it
// separately. A new kind falls into the default, so one that runs over several frames must be
// added here or later commands would be handed out beside it.
bool InputScript::Command::spansFrames() const {
    switch (kind) {
        case Kind::Drag:
        case Kind::TapCell:
        case Kind::Chain:
        case Kind::PlayBattle:
        case Kind::Battle:
        case Kind::TapFighter:
            return true;
        default:
            return false;
    }
}

bool InputScript::append(InputScript& script, const std::string& source, const std::string& folder,
                         const std::string& name, int depth, std::string& error) {
    std::istringstream lines(source);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        const std::string text = line.substr(first);
        const std::string where = name + " line " + std::to_string(number);
        // The character after the word is checked so that a longer word starting with "include" is
        // not taken for one. A bare "include" does match, and then fails below with a message
        // about the missing file.
        if (text.rfind("include", 0) == 0 && (text.size() == 7 || text[7] == ' ' || text[7] == '\t')) {
            std::istringstream words(text.substr(7));
            std::string file;
            if (!(words >> file) || !atEnd(words)) {
                error = where + ": include takes one file: " + text;
                return false;
            }
            // A relative name is resolved against the including file's folder; an absolute one
            // replaces that folder, as path joining does in std::filesystem.
            const std::string path = folder.empty() ? file : (fs::path(folder) / file).string();
            if (!appendFile(script, path, where, depth + 1, error)) return false;
            continue;
        }
        Command command;
        if (!readCommand(text, command)) {
            error = where + ": not understood: " + text;
            return false;
        }
        command.where = where;
        script.commands_.push_back(std::move(command));
    }
    return true;
}

bool InputScript::appendFile(InputScript& script, const std::string& path, const std::string& from, int depth,
                             std::string& error) {
    const std::string prefix = from.empty() ? "" : from + ": ";
    // Checked before the file is opened. The first script is depth 0, so includes may nest eight
    // deep; the limit also ends a script that includes itself.
    if (depth > kMaxIncludeDepth) {
        error = prefix + "includes nest deeper than " + std::to_string(kMaxIncludeDepth) + " (" + path + ")";
        return false;
    }
    const std::optional<std::string> source = readFile(path);
    if (!source) {
        error = prefix + "cannot read script " + path;
        return false;
    }
    const std::string name =
        from.empty() ? fs::path(path).filename().string() : from + " > " + fs::path(path).filename().string();
    return append(script, *source, fs::path(path).parent_path().string(), name, depth, error);
}

std::optional<InputScript> InputScript::parse(const std::string& source, std::string& error,
                                              const std::string& folder, const std::string& name) {
    InputScript script;
    if (!append(script, source, folder, name, 0, error)) return std::nullopt;
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    InputScript script;
    if (!appendFile(script, path, "", 0, error)) return std::nullopt;
    return script;
}

// Meant to be called once a frame. With "wait 3" and then "tap", the first call reads the wait and
// leaves 2, the next two count down to 0, and the fourth returns the tap. Nothing here knows when
// a command that spans frames has finished, so the caller must not ask again until it has.
std::vector<InputScript::Command> InputScript::takeDue() {
    std::vector<Command> due;
    if (waitLeft_ > 0) {
        --waitLeft_;
        return due;
    }
    while (next_ < commands_.size()) {
        const Command& command = commands_[next_++];
        if (command.kind == Command::Kind::Wait) {
            // This frame counts as the first of the wait.
            waitLeft_ = command.frames > 0 ? command.frames - 1 : 0;
            // "wait 0" does not end the batch; the commands after it are still due in this frame.
            if (command.frames > 0) break;
            continue;
        }
        due.push_back(command);
        if (command.spansFrames()) break;
    }
    return due;
}

}  // namespace krvhost
