#pragma once
// The additions and removals that a listener list receives while it is being walked,
// applied once the outermost walk has ended. Within one walk the last request for a
// listener wins: adding a listener whose removal is pending cancels the removal, and
// removing one whose addition is pending cancels the addition.
#include <algorithm>
#include <vector>

template <typename Listener>
class CPendingListenerChanges {
public:
    typedef std::vector<Listener*> List;

    // A request made during a walk of listeners.
    void Add(const List& listeners, Listener* listener) {
        if (Erase(removals_, listener)) return;
        if (Contains(listeners, listener) || Contains(additions_, listener)) return;
        additions_.push_back(listener);
    }
    void Remove(const List& listeners, Listener* listener) {
        if (Erase(additions_, listener)) return;
        if (!Contains(listeners, listener) || Contains(removals_, listener)) return;
        removals_.push_back(listener);
    }
    // Everything in the list goes, and so does everything added earlier in the walk.
    void RemoveAll(const List& listeners) {
        additions_.clear();
        removals_ = listeners;
    }

    bool Empty() const { return additions_.empty() && removals_.empty(); }

    // Additions are appended in the order they were made.
    void ApplyTo(List& listeners) {
        for (Listener* added : additions_)
            if (!Contains(listeners, added)) listeners.push_back(added);
        for (Listener* removed : removals_) Erase(listeners, removed);
        additions_.clear();
        removals_.clear();
    }

    static bool Contains(const List& list, Listener* listener) {
        return std::find(list.begin(), list.end(), listener) != list.end();
    }

private:
    static bool Erase(List& list, Listener* listener) {
        auto found = std::find(list.begin(), list.end(), listener);
        if (found == list.end()) return false;
        list.erase(found);
        return true;
    }

    List additions_;
    List removals_;
};
