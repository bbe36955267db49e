#pragma once

#include <string>

#include "platform/engine/menu/MenuItemSprite.h"

namespace g2d {

class SpriteFrame;

// A menu item whose three looks are sprites made from picture files or cached frame names. An
// empty name means "no image" for the selected and disabled looks; a missing normal image means
// no item (null).
class MenuItemImage : public MenuItemSprite {
  public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 Ref* target = nullptr, SEL_MenuHandler selector = nullptr);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Ref* target, SEL_MenuHandler selector);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Callback callback);
    static MenuItemImage* createWithSpriteFrameNames(const std::string& normal, const std::string& selected,
                                                     const std::string& disabled, Ref* target,
                                                     SEL_MenuHandler selector);

    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);

  private:
    MenuItemImage() = default;
    template <typename Load, typename Init>
    static MenuItemImage* build(const std::string& normal, const std::string& selected,
                                const std::string& disabled, Load load, Init init);
};

}  // namespace g2d
