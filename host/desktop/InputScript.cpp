#include "host/desktop/InputScript.h"

#include <fstream>
#include <sstream>

namespace krvhost {

namespace {

constexpr int kMaxWaitFrames = 1000000;

bool readCommand(const std::string& line, InputScript::Command& command) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    using Kind = InputScript::Command::Kind;
    if (verb == "wait") {
        command.kind = Kind::Wait;
        return static_cast<bool>(words >> command.frames) && command.frames >= 0 &&
               command.frames <= kMaxWaitFrames && (words >> std::ws).eof();
    }
    if (verb == "tap") {
        command.kind = Kind::Tap;
        return static_cast<bool>(words >> command.x >> command.y) && (words >> std::ws).eof();
    }
    if (verb == "back") {
        command.kind = Kind::Back;
        return (words >> std::ws).eof();
    }
    if (verb == "text") {
        command.kind = Kind::Text;
        const size_t start = line.find("text") + 4;
        command.text = start < line.size() ? line.substr(start + 1) : "";
        return true;
    }
    return false;
}

}  // namespace

std::optional<InputScript> InputScript::parse(const std::string& source, std::string& error) {
    InputScript script;
    std::istringstream lines(source);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        Command command;
        if (!readCommand(line.substr(first), command)) {
            error = "script line " + std::to_string(number) + " not understood";
            return std::nullopt;
        }
        script.commands_.push_back(command);
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read script " + path;
        return std::nullopt;
    }
    std::ostringstream source;
    source << in.rdbuf();
    return parse(source.str(), error);
}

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
            if (command.frames > 0) break;
            continue;
        }
        due.push_back(command);
    }
    return due;
}

}  // namespace krvhost
