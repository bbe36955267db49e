// Feeds arbitrary bytes to the reply reader and every model's parse, on the root and on "data".
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/model/ModelRegistry.h"
#include "data/model/ReplyAccess.h"
#include "data/model/ReplyParser.h"
#include "tests/support/EveryModel.h"
#include "ui/ZRLog.h"

// The system's JSON library has no frame pointers, so the fast unwinder reads garbage past its
// first frame and ASan keeps a "new" allocation stack for nearly every value it builds: the stack
// store grows without end. Two frames still name the allocating call. What remains, some 430 MB
// within the first minute and flat after it, is ASan's quarantine of freed blocks, which has a cap.
extern "C" const char* __asan_default_options() {
    return "malloc_context_size=2";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        ZRLog::setSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    Json::Value root;
    std::string err;
    if (!parseReplyText(std::string(reinterpret_cast<const char*>(data), size), root, err)) return 0;
    parseEveryModel(root);
    if (const Json::Value* reply = memberOf(root, "data")) parseEveryModel(*reply);
    ModelRegistry::resetAll();
    return 0;
}
