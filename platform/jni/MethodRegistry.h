#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "platform/jni/Signature.h"

namespace jni {

class Env;

// A static method of a host class, as the host registered it.
struct StaticMethod {
    using Body = std::function<Value(Env& env, const std::vector<Value>& arguments)>;
    std::string className;  // slash form, "com/jni/JNIReceive"
    std::string name;
    std::string signatureText;
    Signature signature;
    Body body;
};

// Lookups hand out shared ownership, so a method stays callable while a caller holds it even if the
// registry is changed or reset meanwhile.
using MethodId = std::shared_ptr<const StaticMethod>;

// Process-wide table of the host's static methods, filled by the host and searched by the library.
// Guarded by its own lock: the library looks methods up from the game thread and from host threads.
class MethodRegistry {
  public:
    static MethodRegistry& getInstance();

    // False (and nothing stored) for an empty name or a signature text that does not parse.
    bool registerStatic(const std::string& className, const std::string& name, const std::string& signature,
                        StaticMethod::Body body);
    void unregisterStatic(const std::string& className, const std::string& name,
                          const std::string& signature);
    MethodId find(const std::string& className, const std::string& name, const std::string& signature) const;
    bool hasClass(const std::string& className) const;
    std::vector<MethodId> methodsOf(const std::string& className) const;
    void reset();

  private:
    using Key = std::tuple<std::string, std::string, std::string>;
    mutable std::mutex registryMutex_;
    std::map<Key, MethodId> methods_;
};

}  // namespace jni
