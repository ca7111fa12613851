#include "Notifier.h"

void CNotifier::AddListener(INotifyListener* listener) {
    if (!listener) return;
    if (depth_ > 0) {
        pending_.Add(listeners_, listener);
    } else if (!HasListener(listener)) {
        listeners_.push_back(listener);
    }
}

void CNotifier::RemoveListener(INotifyListener* listener) {
    if (depth_ > 0) {
        pending_.Remove(listeners_, listener);
        return;
    }
    auto found = std::find(listeners_.begin(), listeners_.end(), listener);
    if (found != listeners_.end()) listeners_.erase(found);
}

void CNotifier::ClearListeners() {
    if (depth_ > 0) {
        pending_.RemoveAll(listeners_);
        stop_ = true;
    } else {
        listeners_.clear();
    }
}

bool CNotifier::Notify(const GUINotify& notification) {
    ++depth_;
    bool result = false;
    // The list is not changed while depth is above 0, so indices stay valid even when a
    // nested dispatch runs inside this walk.
    for (size_t i = 0; i < listeners_.size(); ++i) {
        if (listeners_[i]->OnNotify(notification)) result = true;
        if (stop_) break;
    }
    --depth_;
    stop_ = false;
    if (depth_ == 0 && !pending_.Empty()) pending_.ApplyTo(listeners_);
    return result;
}

bool CNotifier::HasListener(INotifyListener* listener) const {
    return CPendingListenerChanges<INotifyListener>::Contains(listeners_, listener);
}
