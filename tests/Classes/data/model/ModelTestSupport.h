#pragma once

#include <json/json.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/model/LocalizedBossName.h"
#include "data/model/ModelBase.h"
#include "data/model/ModelRegistry.h"
#include "data/model/ReplyParser.h"
#include "platform/engine/system/Clock.h"
#include "platform/engine/system/FileUtils.h"
#include "platform/engine/system/UserDefault.h"
#include "ui/ZRLog.h"

#include <gtest/gtest.h>

namespace modeltest {

inline Json::Value json(const std::string& text) {
    Json::Value root;
    std::string err;
    EXPECT_TRUE(parseReplyText(text, root, err)) << err << " in " << text;
    return root;
}

// Captures the log lines a model's print writes.
inline std::vector<std::string> dumpOf(const ModelBase& model) {
    std::vector<std::string> lines;
    ZRLog::setSink([&lines](std::string_view line) { lines.emplace_back(line); });
    model.print();
    ZRLog::resetSink();
    return lines;
}

// The same members with values of another JSON type: numbers become texts, texts numbers,
// booleans numbers; objects and arrays become numbers too.
inline Json::Value mistyped(const Json::Value& fixture) {
    Json::Value out(Json::objectValue);
    for (const std::string& name : fixture.getMemberNames()) {
        const Json::Value& v = fixture[name];
        if (v.isString()) {
            out[name] = 12;
        } else if (v.isInt()) {
            out[name] = v.asString();
        } else {
            out[name] = 0;
        }
    }
    return out;
}

// Fresh models, an in-memory settings store in a private folder and a fixed clock per test.
class ModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("krv_model_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        g2d::FileUtils::getInstance()->setWritablePath(folder_.string());
        g2d::UserDefault::reset();
        g2d::Clock::setFixedTime(1700000000.0);
        ModelRegistry::resetAll();
    }
    void TearDown() override {
        ModelRegistry::resetAll();
        g2d::UserDefault::reset();
        g2d::Clock::useSystemTime();
        g2d::FileUtils::destroyInstance();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path folder_;
};

// Boss names follow the language code useLanguage sets; the source goes after each test.
class BossLanguageTest : public ModelTest {
  protected:
    void TearDown() override {
        LocalizedBossName::resetLanguageSource();
        ModelTest::TearDown();
    }
    static void useLanguage(int code) {
        language() = code;
        LocalizedBossName::setLanguageSource([] { return language(); });
    }

  private:
    static int& language() {
        static int code = 0;
        return code;
    }
};

}  // namespace modeltest
