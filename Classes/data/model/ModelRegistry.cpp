#include "data/model/ModelRegistry.h"

#include <algorithm>

std::mutex& ModelRegistry::listMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<ModelRegistry::ResetFunction>& ModelRegistry::resetList() {
    static std::vector<ResetFunction> list;
    return list;
}

bool ModelRegistry::join(ResetFunction reset) {
    std::lock_guard<std::mutex> lock(listMutex());
    auto& list = resetList();
    if (std::find(list.begin(), list.end(), reset) == list.end()) list.push_back(reset);
    return true;
}

void ModelRegistry::resetAll() {
    std::vector<ResetFunction> snapshot;
    {
        // A reset may create another model, which joins the list; so call them outside the lock.
        std::lock_guard<std::mutex> lock(listMutex());
        snapshot = resetList();
    }
    for (ResetFunction reset : snapshot) reset();
}
