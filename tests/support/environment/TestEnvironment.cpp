// Linked into every test program: drains the engine's autorelease pool after each test, as the
// frame loop would, so objects a test made but never ran a frame for are freed (and leaks stay real).
#include <gtest/gtest.h>

#include "platform/engine/base/Ref.h"

namespace {

class AutoreleaseDrain : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { g2d::AutoreleasePool::getInstance().clear(); }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new AutoreleaseDrain);
    return true;
}();

}  // namespace
