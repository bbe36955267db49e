#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace krvhost {

// What the host saw: every host call the library made (with secrets already masked by the caller)
// and every scene switch. Written from the game thread and the HTTPS worker; read by tests.
class HostLog {
  public:
    struct Entry {
        std::string kind;    // "call", "scene", "reply", "note"
        std::string name;    // method or scene name
        std::string detail;  // masked arguments or result
    };

    void setEcho(bool echo);
    void add(const std::string& kind, const std::string& name, const std::string& detail = "");
    std::vector<Entry> entries() const;
    std::vector<Entry> entriesOf(const std::string& kind) const;
    size_t count(const std::string& kind, const std::string& name = "") const;
    void clear();

  private:
    mutable std::mutex logMutex_;  // guards entries_ and echo_
    std::vector<Entry> entries_;
    bool echo_ = false;
};

}  // namespace krvhost
