#pragma once

#include <map>
#include <string>

namespace krvserver {

// A form-encoded request body ("a=1&b=x%20y"), members percent-decoded. A member given twice keeps
// its last value; malformed escapes are kept as they stand.
class FormBody {
  public:
    static FormBody parse(const std::string& body);
    static std::string percentDecode(const std::string& text);

    bool has(const std::string& name) const { return members_.count(name) != 0; }
    std::string get(const std::string& name, const std::string& fallback = "") const;
    int getInt(const std::string& name, int fallback = 0) const;
    const std::map<std::string, std::string>& members() const { return members_; }

  private:
    std::map<std::string, std::string> members_;
};

}  // namespace krvserver
