#include "scenes/cards/SceneFuse.h"

#include "data/MasterRecords.h"

namespace KRV {

int SceneFuse::curCardIndex = 0;
std::array<std::string, SceneFuse::kMaterialSlots> SceneFuse::subCardKey;
bool SceneFuse::saveSelectedCards = false;

void SceneFuse::resetStatics() {
    curCardIndex = 0;
    subCardKey.fill("");
    saveSelectedCards = false;
}

bool SceneFuse::recipeAcceptsCard(const std::vector<tag_fusionInfo>& recipes,
                                  const std::vector<int>& chosenIds, int cardId) {
    for (const tag_fusionInfo& recipe : recipes) {
        const std::array<int, 4> ingredients = {recipe.c1, recipe.c2, recipe.c3, recipe.c4};
        std::array<bool, 4> free = {true, true, true, true};
        bool placed = true;
        for (int chosen : chosenIds) {
            bool found = false;
            for (std::size_t i = 0; i < ingredients.size() && !found; ++i) {
                if (free[i] && ingredients[i] == chosen) {
                    free[i] = false;
                    found = true;
                }
            }
            if (!found) {
                placed = false;
                break;
            }
        }
        if (!placed) continue;
        for (std::size_t i = 0; i < ingredients.size(); ++i)
            if (free[i] && ingredients[i] == cardId) return true;
    }
    return false;
}

}  // namespace KRV
