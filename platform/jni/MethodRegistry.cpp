/*
 * Stores host methods in a sorted map keyed by class, name and signature text, so overloads live
 * side by side. Each access to the map takes the registry's lock, and what leaves it is a shared
 * pointer, so a method can run without the lock.
 */
#include "platform/jni/MethodRegistry.h"

namespace jni {

MethodRegistry& MethodRegistry::getInstance() {
    static MethodRegistry registry;
    return registry;
}

bool MethodRegistry::registerStatic(const std::string& className, const std::string& name,
                                    const std::string& signature, StaticMethod::Body body) {
    // Parsing and building happen before the lock is taken, which keeps the locked part down to
    // the map change.
    const auto parsed = Signature::parse(signature);
    if (!parsed || className.empty() || name.empty() || !body) return false;
    auto method =
        std::make_shared<StaticMethod>(StaticMethod{className, name, signature, *parsed, std::move(body)});
    std::lock_guard<std::mutex> lock(registryMutex_);
    // Registering the same three texts again replaces the entry; holders of the earlier MethodId
    // keep the earlier body.
    methods_[Key(className, name, signature)] = std::move(method);
    return true;
}

void MethodRegistry::unregisterStatic(const std::string& className, const std::string& name,
                                      const std::string& signature) {
    std::lock_guard<std::mutex> lock(registryMutex_);
    methods_.erase(Key(className, name, signature));
}

MethodId MethodRegistry::find(const std::string& className, const std::string& name,
                              const std::string& signature) const {
    std::lock_guard<std::mutex> lock(registryMutex_);
    const auto it = methods_.find(Key(className, name, signature));
    return it == methods_.end() ? nullptr : it->second;
}

bool MethodRegistry::hasClass(const std::string& className) const {
    std::lock_guard<std::mutex> lock(registryMutex_);
    // Empty texts sort first, so this lands on the class's first method if it has one, else on a
    // later class or the end; hence the name comparison.
    const auto it = methods_.lower_bound(Key(className, "", ""));
    return it != methods_.end() && std::get<0>(it->first) == className;
}

std::vector<MethodId> MethodRegistry::methodsOf(const std::string& className) const {
    std::lock_guard<std::mutex> lock(registryMutex_);
    std::vector<MethodId> found;
    for (const auto& [key, method] : methods_) {
        if (std::get<0>(key) == className) found.push_back(method);
    }
    return found;
}

void MethodRegistry::reset() {
    std::lock_guard<std::mutex> lock(registryMutex_);
    methods_.clear();
}

}  // namespace jni
