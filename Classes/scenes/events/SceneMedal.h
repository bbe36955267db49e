#pragma once

#include <array>
#include <cstddef>
#include <string>

#include <json/json.h>

#include "frame/SceneTabMenuBase.h"
#include "platform/engine/base/Forward.h"

namespace KRV {

// The emblem screen: how many of each of the six emblems the player holds (out of five), and the
// platinum line-up, level by level, with a tick on each level reached. Read-only.
class SceneMedal : public SceneTabMenuBase {
  public:
    static constexpr const char* kName = "SceneMedal";
    static constexpr int kHelpTopic = 10;
    static constexpr int kSearchKey = 7;
    static constexpr int kShownSlots = 6;
    static constexpr unsigned char kEmptyTint = 64;

    // What a line-up row shows: four level cards from firstLevel, or the all-gain panel at offset.
    struct LineUpRow {
        bool levels = false;
        int entry = 0;
        int firstLevel = 0;
        float offset = 0;
    };
    // The two line-up rows for a line-up of that many entries.
    static std::array<LineUpRow, 2> lineUpRows(std::size_t entries);

    static g2d::Scene* scene();
    static SceneMedal* create();

    void onEnter() override;

    void cbHelp(g2d::Ref* sender);
    void ncbGetList(const std::string& error, const Json::Value& data);
    void showList();

    // --- what the screen shows (tests) -------------------------------------------------------------
    vu::TableView* getList() const { return list_; }

  protected:
    SceneMedal() = default;

  private:
    void addTitle();
    void addEmblemRow();
    void addLineUpRow(const LineUpRow& shown);
    void showLevelCard(g2d::Node* row, int entry, float top, int firstLevel);
    void showAllGain(g2d::Node* row, float top, float offset);

    vu::TableView* list_ = nullptr;
};

}  // namespace KRV
