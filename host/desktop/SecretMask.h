#pragma once

#include <string>

namespace krvhost {

// Hides credentials before text reaches the host's log: form members whose name holds "key" or
// "token" (loginKey, fhrmdlsgkwk_accountKey, goanftlfgdj_token ...) keep only their length.
class SecretMask {
  public:
    static std::string maskValue(const std::string& value);
    static std::string maskFormBody(const std::string& body);
    static bool isSecretName(const std::string& name);
};

}  // namespace krvhost
