#pragma once

#include <string>
#include <vector>

#include "host/desktop/ScreenCheck.h"

namespace krvhost {

// The screen check over a whole run: every shot's findings, one line each in a file beside the
// shots, the run's count, and which findings fail a run that enforces the check (those on the
// enforced screens that the allow list does not name).
class ScreenCheckLog {
  public:
    // One line of the allow list: "SHOT KIND [what=TEXT] REASON". SHOT is a shot's label
    // ("KRV__SceneHome", "home_gift"), its file name, or "*" for every shot; with what=TEXT only the
    // findings whose node description holds TEXT are allowed (a picture's name, say), so one allowed
    // piece of a screen does not hide every other finding of its kind there.
    struct Allowed {
        std::string shot;
        ScreenCheck::Kind kind = ScreenCheck::Kind::KeyText;
        std::string what;
        std::string reason;
    };

    // The findings file is written afresh; an empty name keeps the findings in memory only.
    explicit ScreenCheckLog(std::string findingsFile);

    // The file beside a shots folder ("out/demo/shots" -> "out/demo/screen-check.txt").
    static std::string findingsFileFor(const std::string& shotsFolder);
    // A shot file's label: "out/demo/shots/0003-KRV__SceneHome.png" -> "KRV__SceneHome".
    static std::string shotLabel(const std::string& shotFile);

    // Reads the allow list ('#' starts a comment); false, with the line at fault, on a malformed one.
    bool loadAllowList(const std::string& file, std::string& error);
    bool readAllowList(const std::string& text, std::string& error);

    // Files a shot's findings under its file name.
    void record(const std::string& shotFile, std::vector<ScreenCheck::Finding> findings);

    int shots() const { return shots_; }
    const std::vector<ScreenCheck::Finding>& findings() const { return findings_; }
    // "screen check: N findings on M shots"
    std::string summaryLine() const;
    // The findings that fail an enforcing run: on the named screen classes ("SceneHome" or
    // "KRV::SceneHome"; every screen when none is named) and not allowed.
    std::vector<ScreenCheck::Finding> failing(const std::vector<std::string>& screens) const;

  private:
    bool isAllowed(const ScreenCheck::Finding& finding) const;

    std::string file_;
    int shots_ = 0;
    std::vector<ScreenCheck::Finding> findings_;
    std::vector<Allowed> allowed_;
};

}  // namespace krvhost
