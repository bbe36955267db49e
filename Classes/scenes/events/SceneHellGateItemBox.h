#pragma once

#include <string>

namespace g2d {
class LabelTTF;
class Node;
class Scene;
class Sprite;
}  // namespace g2d

namespace KRV {

// The chest of a closed gate. Until its screen lands it opens its page stand-in; the reward
// drawers and the ranking lookup that other screens call live here already.
class SceneHellGateItemBox {
  public:
    static constexpr float kNameTextSize = 12;
    static constexpr float kCardScale = 0.3f;
    static constexpr float kItemScale = 0.9f;
    static constexpr int kCardViewType = 4;
    // GetItemByRanking's failures.
    static constexpr int kNoRaid = -1;
    static constexpr int kNoRow = -2;
    static constexpr int kNoReward = -3;

    static g2d::Scene* scene();

    // The reward's name appended to text (nothing for kinds without one).
    static void GetRewardName(std::string& text, int kind, int value);
    // A new label of the game's font, size 12, with the reward's name.
    static g2d::LabelTTF* GetRewardNameLabel(int kind, int value);
    // The large picture: a card view for kind 1, the item sheet's module for kind 2, else a frame.
    static g2d::Node* GetRewardSprite(int kind, int value);
    // The small icon; the value is not used.
    static g2d::Sprite* GetRewardSprite_Mini(int kind, int value);
    // The reward of row `row` of raid `raid`'s result list, by the first count above 0; value is
    // written only on success. kNoRaid, kNoRow or kNoReward otherwise.
    static int GetItemByRanking(int raid, int row, int* value);
};

}  // namespace KRV
