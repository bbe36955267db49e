/*
 * Gathers the findings of one run and decides which of them count against it. The constructor
 * empties the findings file, then record() appends each shot's lines to it and keeps the same
 * findings in memory. The summary and failing() work from memory and never read the file back.
 * Allow-list entries are consulted only in failing(), so a list may be loaded before or after the
 * shots are recorded.
 */
#include "host/desktop/ScreenCheckLog.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace krvhost {

namespace fs = std::filesystem;

// Truncating here also creates the file, so a run without findings leaves an empty file and not
// the lines of the run before. A folder that cannot be created raises no exception.
ScreenCheckLog::ScreenCheckLog(std::string findingsFile) : file_(std::move(findingsFile)) {
    if (file_.empty()) return;
    std::error_code ignored;
    const fs::path folder = fs::path(file_).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ignored);
    std::ofstream(file_, std::ios::trunc);
}

std::string ScreenCheckLog::findingsFileFor(const std::string& shotsFolder) {
    fs::path folder = fs::path(shotsFolder).lexically_normal();
    // A trailing slash survives normalising: "out/demo/shots/" has an empty filename, and its
    // parent is "out/demo/shots". Without this step the findings file would land inside the shots
    // folder.
    if (folder.filename().empty()) folder = folder.parent_path();
    return (folder.parent_path() / "screen-check.txt").string();
}

std::string ScreenCheckLog::shotLabel(const std::string& shotFile) {
    std::string label = fs::path(shotFile).stem().string();
    const size_t dash = label.find('-');
    // Only an all-digit prefix is cut: "0003-home" gives "home", while "home-gift" and "-home"
    // stay whole.
    const bool numbered = dash != std::string::npos && dash > 0 &&
                          std::all_of(label.begin(), label.begin() + static_cast<long>(dash),
                                      [](char c) { return c >= '0' && c <= '9'; });
    return numbered ? label.substr(dash + 1) : label;
}

bool ScreenCheckLog::loadAllowList(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the screen check's allow list " + file;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (readAllowList(text.str(), error)) return true;
    error = file + ": " + error;
    return false;
}

// Entries add to those already loaded, and the ones read before a malformed line stay in the list
// when this returns false.
bool ScreenCheckLog::readAllowList(const std::string& text, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // With no '#', find() gives npos and the whole line is kept. A '#' therefore cannot be
        // part of TEXT or of a reason.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        Allowed entry;
        std::string kind;
        if (!(words >> entry.shot)) continue;
        words >> kind;
        words >> std::ws;
        // A reason may itself start with 'w' ("waiting for art"), so the word is read on trial and
        // the stream goes back to the mark unless it is a what= with text. TEXT ends at the first
        // space.
        if (words.peek() == 'w') {
            const auto mark = words.tellg();
            std::string token;
            words >> token;
            if (token.rfind("what=", 0) == 0 && token.size() > 5)
                entry.what = token.substr(5);
            else
                words.seekg(mark);
        }
        std::getline(words >> std::ws, entry.reason);
        const auto known = ScreenCheck::kindNamed(kind);
        if (!known || entry.reason.empty()) {
            error = "line " + std::to_string(number) +
                    " is not \"SHOT KIND [what=TEXT] REASON\" with a known kind";
            return false;
        }
        entry.kind = *known;
        allowed_.push_back(std::move(entry));
    }
    return true;
}

void ScreenCheckLog::record(const std::string& shotFile, std::vector<ScreenCheck::Finding> findings) {
    ++shots_;
    const std::string shot = fs::path(shotFile).filename().string();
    std::ofstream out;
    // Opened in append mode for each shot with findings, so earlier shots' lines stay. A clean
    // shot still raises the count above.
    if (!file_.empty() && !findings.empty()) out.open(file_, std::ios::app);
    for (ScreenCheck::Finding& found : findings) {
        found.shot = shot;
        if (out) out << found.line() << "\n";
        findings_.push_back(std::move(found));
    }
}

std::string ScreenCheckLog::summaryLine() const {
    return "screen check: " + std::to_string(findings_.size()) + " findings on " + std::to_string(shots_) +
           " shots";
}

std::vector<ScreenCheck::Finding> ScreenCheckLog::failing(const std::vector<std::string>& screens) const {
    std::vector<ScreenCheck::Finding> failed;
    for (const ScreenCheck::Finding& found : findings_) {
        const bool enforced =
            screens.empty() || std::any_of(screens.begin(), screens.end(), [&](const std::string& name) {
                return ScreenQuery::namesScreen(name, found.screen);
            });
        if (enforced && !isAllowed(found)) failed.push_back(found);
    }
    return failed;
}

// Kind, shot and text must all match in one entry. The text is a case-sensitive substring. A shot
// given by file name includes its number, so it stops matching when an earlier shot is added or
// dropped, which a label does not.
bool ScreenCheckLog::isAllowed(const ScreenCheck::Finding& finding) const {
    const std::string label = shotLabel(finding.shot);
    return std::any_of(allowed_.begin(), allowed_.end(), [&](const Allowed& entry) {
        return entry.kind == finding.kind &&
               (entry.shot == "*" || entry.shot == label || entry.shot == finding.shot) &&
               (entry.what.empty() || finding.what.find(entry.what) != std::string::npos);
    });
}

}  // namespace krvhost
