/*
 * Adds null-tolerant member access and range-limited integer arithmetic to the reply accessors.
 */
#include "data/model/ModelReadHelpers.h"

#include <cstdint>
#include <limits>

#include "Engine/ZR_Util.h"
#include "data/model/ReplyAccess.h"

bool isPresent(const Json::Value& value, const std::string& key) {
    const Json::Value* found = memberOf(value, key);
    return found && !found->isNull();
}

const Json::Value& memberOrNull(const Json::Value& value, const std::string& key) {
    const Json::Value* found = memberOf(value, key);
    // The shared null value outlives the call, so returning a reference to it is valid.
    return found ? *found : Json::Value::nullSingleton();
}

int integerOrZero(const Json::Value& element) {
    return isInteger32(element) ? element.asInt() : 0;
}

namespace {

int clampToInt(std::int64_t wide) {
    if (wide > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (wide < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(wide);
}

}  // namespace

int addClamped(int counter, int amount) {
    // The sum is made in 64 bits: 2147483647 + 1 is 2147483648 there and is then cut back to
    // 2147483647.
    return clampToInt(static_cast<std::int64_t>(counter) + static_cast<std::int64_t>(amount));
}

int leadingDecimalInt(const std::string& text) {
    // A sign or a leading space also fails this test, so "-5" gives 0.
    if (text.empty() || text.front() < '0' || text.front() > '9') return 0;
    return clampToInt(ZR_ENGINE::ZR_Util::zrAtol(text));
}
