#pragma once

#include <vector>

#include "platform/engine/menu/MenuItem.h"

namespace g2d {

// A menu item that cycles through other items; each activation shows the next one before the
// call-backs run, so they can read the new index.
class MenuItemToggle : public MenuItem {
  public:
    static MenuItemToggle* create(Ref* target, SEL_MenuHandler selector, const std::vector<MenuItem*>& items);
    static MenuItemToggle* create(Callback callback, const std::vector<MenuItem*>& items);
    bool initWithItems(Ref* target, SEL_MenuHandler selector, const std::vector<MenuItem*>& items);

    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return subItems_; }
    // An index past the end is ignored.
    void setSelectedIndex(size_t index);
    size_t getSelectedIndex() const { return selectedIndex_; }
    // Null when there are no items.
    MenuItem* selectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  protected:
    MenuItemToggle() = default;

  private:
    void showSelected();

    std::vector<RefPtr<MenuItem>> subItems_;
    size_t selectedIndex_ = 0;
    MenuItem* shown_ = nullptr;
};

}  // namespace g2d
