#pragma once

#include <string>

#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Selectors.h"
#include "platform/engine/base/Types.h"

namespace KRV {

// The form the new-account and beta sign-up screens share, laid out around the window centre: the
// title picture, a prompt, the description panel and the entry box with its text button (the typed
// text on it) and a blue OK. The log-in page stands on the same frame and fills the box its own way.
struct JoinForm {
    static constexpr int kEntryPriority = -128;

    g2d::Sprite* background = nullptr;
    g2d::Sprite* description = nullptr;
    g2d::Sprite* box = nullptr;
    g2d::LabelTTF* text = nullptr;

    // Loads the form's sheets; a setting that already holds text sends the player to the title
    // instead (true), else the caller builds its form (false).
    static bool skipToTitle(const char* settingKey);

    static JoinForm add(g2d::Layer* screen, const std::string& prompt, g2d::Ref* target,
                        g2d::SEL_MenuHandler onEntry, g2d::SEL_MenuHandler onOK);
    // The frame alone: the title picture, the prompt in its colour, the description panel and the
    // empty box (no entry button, no text).
    static JoinForm addFrame(g2d::Layer* screen, const std::string& prompt, const g2d::Color3B& promptColour);
};

}  // namespace KRV
