/*
 * Fills a caller's table with one builder for each entry page, keyed by the page's own kName. No
 * scene is made here; that happens when a stored lambda is called. The lambdas ignore their
 * integer parameter, which is there to fit the shared PageFactory signature.
 */
#include "frame/StartPages.h"

#include "scenes/entry/SceneBetaEmail.h"
#include "scenes/entry/SceneEnd.h"
#include "scenes/entry/SceneLogin.h"
#include "scenes/entry/SceneNewGame.h"
#include "scenes/entry/SceneSelectStartCard.h"
#include "scenes/entry/SceneSelectStartPack.h"
#include "scenes/entry/SceneShowSelectedStartCard.h"

namespace KRV {

// Assigning through operator[] replaces an entry already stored under the same name, so the last
// registration wins.
void StartPages::addTo(std::map<std::string, PageFactory>& table) {
    table[SceneNewGame::kName] = [](std::int32_t) { return SceneNewGame::scene(); };
    table[SceneBetaEmail::kName] = [](std::int32_t) { return SceneBetaEmail::scene(); };
    table[SceneLogin::kName] = [](std::int32_t) { return SceneLogin::scene(); };
    table[SceneSelectStartPack::kName] = [](std::int32_t) { return SceneSelectStartPack::scene(); };
    table[SceneSelectStartCard::kName] = [](std::int32_t) { return SceneSelectStartCard::scene(); };
    table[SceneShowSelectedStartCard::kName] = [](std::int32_t) {
        return SceneShowSelectedStartCard::scene();
    };
    table[SceneEnd::kName] = [](std::int32_t) { return SceneEnd::scene(); };
}

}  // namespace KRV
