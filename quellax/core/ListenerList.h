#pragma once
// A list of listeners that may change, and be dispatched again, while it is dispatched.
//
// Changes made during a dispatch wait in CPendingListenerChanges until the outermost dispatch
// has finished its walk; a nested dispatch never unlinks nodes under an outer one, and the
// last request for a listener wins.
//
// A list that another module changes directly (the input plug-in's, which the GUI joins)
// takes its nodes from the global heap through the allocator parameter.
#include "ListenerMerge.h"
#include "PendingListenerChanges.h"
#include "Types.h"
#include <algorithm>
#include <list>
#include <memory>

template <typename Listener, typename Event, typename Allocator = std::allocator<Listener*>>
class CListenerList {
public:
    void AddListener(Listener* listener) {
        bool listed = Contains(listener);
        if (depth_ > 0) {
            pending_.RequestAddition(listener, listed);
            changed_ = true;
        } else if (!listed) {
            listeners_.push_back(listener);
        }
    }

    void RemoveListener(Listener* listener) {
        bool listed = Contains(listener);
        if (depth_ > 0) {
            pending_.RequestRemoval(listener, listed);
            changed_ = true;
        } else if (listed) {
            listeners_.remove(listener);
        }
    }

    // Calls every listener; the answer is true when any of them answered true.
    bool Dispatch(const Event& event) {
        if (depth_ == 0) changed_ = false;
        ++depth_;
        bool result = false;
        for (auto position = listeners_.begin(); position != listeners_.end(); ++position) {
            Listener* listener = *position;
            if (listener->OnEvent(event)) result = true;
            if (stop_) break;
            if (changed_ && !Contains(listener)) break;
        }
        --depth_;
        stop_ = false;
        if (depth_ > 0 || !changed_) return result;

        pending_.ApplyTo(listeners_, InsertListenerByAddress());
        changed_ = false;
        return result;
    }

    // Ends the running dispatch after the current listener.
    void StopDispatch() { stop_ = true; }

    bool Contains(Listener* listener) const {
        return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
    }
    typedef std::list<Listener*, Allocator> List;
    const List& GetListeners() const { return listeners_; }

private:
    List listeners_;
    CPendingListenerChanges<Listener, Allocator> pending_;
    bool changed_ = false;
    bool stop_ = false;
    u32 depth_ = 0;
};
