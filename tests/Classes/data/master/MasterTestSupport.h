/*
 * Gives the master table tests a clean start and a record of what was logged. SetUp points the
 * writable path at a temporary folder, resets the shared singletons and sends log lines to log_,
 * where logged() searches them; TearDown resets them again and deletes the folder. Tests may write
 * their own JSON files into folder_.
 */
#pragma once

#include <json/json.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/MasterTableReader.h"
#include "data/model/ModelRegistry.h"
#include "frame/GameData.h"
#include "platform/engine/system/FileUtils.h"
#include "platform/engine/system/UserDefault.h"
#include "ui/ZRLog.h"

#include <gtest/gtest.h>

namespace mastertest {

// EXPECT rather than ASSERT, since the fatal form cannot be used in a function that returns a
// value.
inline Json::Value document(const std::string& text) {
    Json::Value root;
    EXPECT_TRUE(KRV::MasterTableReader::parseDocument(text, root)) << text;
    return root;
}

// A fresh game object and settings store per test, with the log captured.
class MasterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("krv_master_test_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder_);
        g2d::FileUtils::getInstance()->setWritablePath(folder_.string());
        g2d::UserDefault::reset();
        ModelRegistry::resetAll();
        KRV::GameData::resetInstance();
        // The sink captures this, so TearDown must remove it before the fixture is destroyed.
        ZRLog::setSink([this](std::string_view line) { log_.emplace_back(line); });
    }
    void TearDown() override {
        ZRLog::resetSink();
        KRV::GameData::resetInstance();
        ModelRegistry::resetAll();
        g2d::UserDefault::reset();
        g2d::FileUtils::destroyInstance();
        // With an error_code, a folder that cannot be removed does not throw.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    bool logged(const std::string& part) const {
        for (const std::string& line : log_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::filesystem::path folder_;
    std::vector<std::string> log_;
};

}  // namespace mastertest
