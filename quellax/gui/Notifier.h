#pragma once
// The listener list that every element of the GUI tree carries. Listeners may add or
// remove listeners, clear the list, or cause another notification of the same notifier
// while it dispatches; the list itself changes only when the outermost dispatch ends.
#include "quellax/core/Notify.h"
#include "quellax/core/PendingListenerChanges.h"
#include <list>

class CNotifier {
public:
    CNotifier() = default;
    // A copy takes the lists; it is not inside any dispatch.
    CNotifier(const CNotifier& other) : listeners_(other.listeners_), pending_(other.pending_) {}
    CNotifier& operator=(const CNotifier&) = delete;
    // The list holds references only: no listener is deleted with it.
    virtual ~CNotifier() = default;

    // A listener already in the list is ignored.
    void AddListener(INotifyListener* listener);
    // A listener not in the list is ignored.
    void RemoveListener(INotifyListener* listener);
    // During a dispatch the listeners behind the current one are skipped, and the list is
    // empty once the outermost dispatch has ended.
    void ClearListeners();
    // Every listener's OnNotify in list order; true when any of them answered true.
    bool Notify(const GUINotify& notification);

    bool HasListener(INotifyListener* listener) const;
    const std::list<INotifyListener*>& GetListeners() const { return listeners_; }

private:
    std::list<INotifyListener*> listeners_;
    CPendingListenerChanges<INotifyListener> pending_;
    bool stop_ = false;
    int depth_ = 0;
};
