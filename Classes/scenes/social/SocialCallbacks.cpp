/*
 * Stateless helpers that turn a pressed button into its tag or name, hand out the login key and
 * log a reply's error.
 */
#include "scenes/social/SocialCallbacks.h"

#include "data/model/LoginInfoModel.h"
#include "platform/engine/scene/Node.h"
#include "ui/ZRLog.h"

namespace KRV::SocialCallbacks {

int tagOf(g2d::Ref* sender) {
    // The cast gives null for a null sender as well, which therefore also yields -1.
    const auto* node = dynamic_cast<const g2d::Node*>(sender);
    return node ? node->getTag() : -1;
}

std::string nameOf(g2d::Ref* sender) {
    const auto* node = dynamic_cast<const g2d::Node*>(sender);
    return node ? node->getName() : std::string();
}

const std::string& loginKey() {
    return LoginInfoModel::inst().key;
}

bool failed(const std::string& error) {
    if (error.empty()) return false;
    ZRLog::log("error = %s", error.c_str());
    return true;
}

}  // namespace KRV::SocialCallbacks
