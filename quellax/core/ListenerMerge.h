#pragma once
// Where a listener added during a dispatch goes in a listener list: existing listeners keep
// their order; the new one goes before the first listener at a higher address, or last.
#include <functional>

struct InsertListenerByAddress {
    template <typename List, typename Listener>
    void operator()(List& listeners, Listener* added) const {
        auto position = listeners.begin();
        while (position != listeners.end() && !std::less<const void*>()(added, *position)) ++position;
        listeners.insert(position, added);
    }
};
