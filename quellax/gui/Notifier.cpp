/*
 * Dispatches notifications to a list of listeners and holds back changes made from inside a
 * dispatch. depth_ counts the Notify calls in progress; while it is above 0, adding, removing and
 * clearing only leave requests in pending_. The outermost Notify applies them on its way out.
 */
#include "Notifier.h"
#include <algorithm>

void CNotifier::AddListener(INotifyListener* listener) {
    // Null never gets into the list, so Notify can call its entries unchecked.
    if (!listener) return;
    if (depth_ > 0) {
        pending_.RequestAddition(listener, HasListener(listener));
    } else if (!HasListener(listener)) {
        listeners_.push_back(listener);
    }
}

void CNotifier::RemoveListener(INotifyListener* listener) {
    if (depth_ > 0)
        pending_.RequestRemoval(listener, HasListener(listener));
    else
        listeners_.remove(listener);
}

void CNotifier::ClearListeners() {
    if (depth_ > 0) {
        pending_.RequestRemovalOfAll(listeners_);
        stop_ = true;
    } else {
        listeners_.clear();
    }
}

bool CNotifier::Notify(const GUINotify& notification) {
    ++depth_;
    bool result = false;
    // The list is not changed while depth is above 0, so the walk stays valid even when a
    // nested dispatch runs inside it.
    for (INotifyListener* listener : listeners_) {
        // An answer of true does not end the walk; only stop_ does.
        if (listener->OnNotify(notification)) result = true;
        if (stop_) break;
    }
    --depth_;
    stop_ = false;
    if (depth_ == 0 && !pending_.IsEmpty())
        pending_.ApplyTo(listeners_, [](std::list<INotifyListener*>& live, INotifyListener* added) {
            if (std::find(live.begin(), live.end(), added) == live.end()) live.push_back(added);
        });
    return result;
}

bool CNotifier::HasListener(INotifyListener* listener) const {
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}
