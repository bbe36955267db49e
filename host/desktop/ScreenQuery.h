#pragma once

#include <string>
#include <vector>

namespace g2d {
class Node;
class Scene;
}  // namespace g2d

namespace krvhost {

// What the running screen shows, as the input script looks for it.
class ScreenQuery {
  public:
    // A button or menu item showing a caption.
    struct Captioned {
        g2d::Node* node = nullptr;
        std::string caption;
        bool usable = false;  // visible all the way up and enabled for touches
    };

    // A screen is a layer inside its own scene: the scene's first child when it has one, else the scene.
    static g2d::Node* screenOf(g2d::Scene* scene);
    // The class of a scene's screen ("KRV::SceneTitle"); "" without a scene.
    static std::string screenName(g2d::Scene* scene);
    // The class of the screen a scene shows: for a transition, the screen it brings in.
    static std::string shownScreenName(g2d::Scene* scene);
    // The running scene's screen class.
    static std::string runningScreenName();
    // Whether a name given in a script ("SceneTitle" or "KRV::SceneTitle") is that class.
    static bool namesScreen(const std::string& written, const std::string& className);

    // The caption a button or menu item shows: a label below it, or the label grouped with it.
    static std::string captionOf(const g2d::Node* button);
    // Every button and menu item of the running scene with a caption, in drawing order.
    static std::vector<Captioned> buttons();
    // Those whose caption is the text.
    static std::vector<Captioned> buttonsShowing(const std::string& text);
    // Every visible, enabled button and menu item of the running scene, captioned or not.
    static std::vector<g2d::Node*> touchables();
    // The visible scroll and table views of the running scene.
    static std::vector<g2d::Node*> scrollViews();
    // A node's box in screen pixels, origin top left: x, y of its top-left corner, width, height.
    struct Box {
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
    };
    static Box screenBox(const g2d::Node* node);
    // An open message box is up on the running scene.
    static bool dialogOpen();
    // The screen's own layer takes touches (a screen tapped anywhere, as the title is).
    static bool screenTakesTouches();

    // The running screen and the captions of its usable buttons, for a failure message.
    static std::string describe();
};

}  // namespace krvhost
