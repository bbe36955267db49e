#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace KRV {

// The short history behind the back button and the back key. Screens take no arguments, so going
// back rebuilds the previous screen from its recorded name (and one parameter of its own).
class PageHistory {
  public:
    static constexpr std::size_t kMaxPages = 5;

    struct Page {
        std::string name;  // the screen's class name without the namespace, such as "SceneShop"
        std::int32_t parameter = 0;
        bool operator==(const Page&) const = default;
    };

    // Records a page unless it is already the last one; the oldest goes when the history is full.
    void setPrevPage(const std::string& name, std::int32_t parameter);
    // Without pop: the last (current) page, left in place. With pop: the current page is dropped
    // and the one before it is returned and dropped too, since the rebuilt screen records itself
    // again. Empty name and 0 when there is none.
    Page getPrevPage(bool pop);
    // Pops back one page and switches to its rebuilt screen (the home screen when none is left).
    void goPrevPage();
    void removePrevPage();
    void clearPrevPage();
    int getPrevPageCount() const { return static_cast<int>(pages_.size()); }
    const std::deque<Page>& getPages() const { return pages_; }

  private:
    void logPages() const;

    std::deque<Page> pages_;  // the last entry is the current page
};

}  // namespace KRV
