#pragma once
// Merges listeners added during a dispatch into a listener list. Existing listeners keep
// their order; each new one goes before the first listener at a higher address, or last.
#include <functional>

template <typename List, typename Pending>
void MergeListenersByAddress(List& listeners, Pending& pending) {
    for (auto* added : pending) {
        auto position = listeners.begin();
        while (position != listeners.end() && !std::less<const void*>()(added, *position)) ++position;
        listeners.insert(position, added);
    }
    pending.clear();
}
