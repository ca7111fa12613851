#pragma once
// The changes asked of a listener list while it is dispatched, kept aside until the walk
// over the live list has finished, so no node is unlinked under a running walk.
//
// The last request for a listener wins: an addition cancels a pending removal of the same
// listener (it never left the live list), a removal cancels a pending addition (it never
// entered it). Without that, a listener removed and added again during one dispatch would
// end removed, and one added and removed would end added.
//
// Use from a list of any dispatch order:
//   - while a dispatch runs, call RequestAddition / RequestRemoval instead of changing the
//     live list, passing whether the listener is in the live list now;
//   - a walk that must not call a listener whose removal is pending asks IsRemovalPending;
//   - when the outermost dispatch ends, call ApplyTo(liveList, insert): insert(liveList,
//     listener) places each addition in request order (InsertListenerByAddress from
//     ListenerMerge.h for the framework's lists; a notifier that appends passes a functor
//     calling push_back), then every removal unlinks each entry of its listener.
#include <algorithm>
#include <list>
#include <memory>

template <typename Listener, typename Allocator = std::allocator<Listener*>>
class CPendingListenerChanges {
public:
    typedef std::list<Listener*, Allocator> List;

    void RequestAddition(Listener* listener, bool inLiveList) {
        if (Erase(removals_, listener)) return;
        if (!inLiveList && !Holds(additions_, listener)) additions_.push_back(listener);
    }

    void RequestRemoval(Listener* listener, bool inLiveList) {
        if (Erase(additions_, listener)) return;
        if (inLiveList && !Holds(removals_, listener)) removals_.push_back(listener);
    }

    // Clearing during a dispatch: every live listener goes, and so does every addition
    // requested earlier in it.
    template <typename LiveList>
    void RequestRemovalOfAll(const LiveList& live) {
        additions_.clear();
        for (Listener* listener : live) RequestRemoval(listener, true);
    }

    bool IsRemovalPending(Listener* listener) const { return Holds(removals_, listener); }
    bool IsAdditionPending(Listener* listener) const { return Holds(additions_, listener); }
    bool IsEmpty() const { return additions_.empty() && removals_.empty(); }

    template <typename LiveList, typename Insert>
    void ApplyTo(LiveList& live, Insert insert) {
        for (Listener* added : additions_) insert(live, added);
        for (Listener* removed : removals_) live.remove(removed);
        additions_.clear();
        removals_.clear();
    }

private:
    static bool Holds(const List& list, Listener* listener) {
        return std::find(list.begin(), list.end(), listener) != list.end();
    }
    static bool Erase(List& list, Listener* listener) {
        auto found = std::find(list.begin(), list.end(), listener);
        if (found == list.end()) return false;
        list.erase(found);
        return true;
    }

    List additions_;
    List removals_;
};
