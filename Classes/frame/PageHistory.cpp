/*
 * Keeps the recorded pages in a deque with the current page at the back, and turns the page before
 * it into a new scene on going back. Going back uses up both entries, so the history stays right
 * only if the rebuilt screen records itself again through setPrevPage.
 */
#include "frame/PageHistory.h"

#include "Engine/ZR_Engine.h"
#include "frame/PageFactories.h"
#include "ui/ZRLog.h"

namespace KRV {

void PageHistory::setPrevPage(const std::string& name, std::int32_t parameter) {
    const Page page{name, parameter};
    if (!pages_.empty() && pages_.back() == page) return;
    // Making room before the push keeps the size within kMaxPages.
    if (pages_.size() >= kMaxPages) pages_.pop_front();
    pages_.push_back(page);
    ZRLog::log("------setPrevPage----------------------------");
    logPages();
}

PageHistory::Page PageHistory::getPrevPage(bool pop) {
    ZRLog::log("------getPrevPage----------------------------%d", pop ? 1 : 0);
    logPages();
    if (pages_.empty()) return {};
    // With A, B, C recorded, a pop drops C, returns B and leaves only A. With A alone it empties
    // the history and returns the empty page.
    if (pop) pages_.pop_back();
    if (pages_.empty()) return {};
    Page previous = pages_.back();
    if (pop) pages_.pop_back();
    return previous;
}

void PageHistory::goPrevPage() {
    const Page page = getPrevPage(true);
    ZR_ENGINE::ZR_Engine::changeScene(PageFactories::build(page.name, page.parameter));
}

void PageHistory::removePrevPage() {
    if (!pages_.empty()) pages_.pop_back();
}

void PageHistory::clearPrevPage() {
    pages_.clear();
}

void PageHistory::logPages() const {
    int position = 0;
    for (const Page& page : pages_) ZRLog::log("%d : %s, %d", position++, page.name.c_str(), page.parameter);
    ZRLog::log("-------------------------------------------");
}

}  // namespace KRV
