#pragma once

#include <functional>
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

    static constexpr const char* kTransportFailed = "transport failed";
    using Echo = std::function<void(const Entry& entry)>;

    // Each entry is also handed to echo as it is added; none echoes nothing.
    void setEcho(Echo echo);
    void add(const std::string& kind, const std::string& name, const std::string& detail = "");
    std::vector<Entry> entries() const;
    std::vector<Entry> entriesOf(const std::string& kind) const;
    size_t count(const std::string& kind, const std::string& name = "") const;
    void clear();

  private:
    mutable std::mutex logMutex_;  // guards entries_ and echo_; echo_ is called under it, so echoed lines keep their order
    std::vector<Entry> entries_;
    Echo echo_;
};

}  // namespace krvhost
