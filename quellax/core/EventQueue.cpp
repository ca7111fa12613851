/*
 * Turns event names into numeric ids and delivers queued events, in posting order, to one listener
 * after another. While Dispatch walks its lists, new events go to a second list and listener
 * changes to a pending set; both are merged after the walk, so an event posted by a listener waits
 * for the next Dispatch. The queue also listens to itself, which lets listener changes be
 * requested as events.
 */
#include "EventQueue.h"
#include "ListenerMerge.h"
#include "Log.h"
#include <algorithm>

CEventQueue* GetGlobalQueue() {
    static CEventQueue queue;
    return &queue;
}

CEventQueue::CEventQueue() {
    addListenerId_ = RegisterEvent("Queue.AddListener");
    removeListenerId_ = RegisterEvent("Queue.RemoveListener");
    AddListener(this);
}

CEventQueue::~CEventQueue() {
    UnregisterEvent(addListenerId_);
    UnregisterEvent(removeListenerId_);
    if (!eventIds_.empty()) {
        Log("CEventQueue %d Events not unregistered!", static_cast<int>(eventIds_.size()));
        for (const auto& entry : eventIds_) Log("Event %s", entry.first.c_str());
    }
}

u32 CEventQueue::RegisterEvent(const std::string& name) {
    auto found = eventIds_.find(name);
    if (found != eventIds_.end()) return found->second;
    // A name registered again after UnregisterEvent gets a new id, so an event still queued under
    // the old id cannot be taken for it.
    eventIds_[name] = ++lastId_;
    return lastId_;
}

void CEventQueue::UnregisterEvent(u32 id) {
    for (auto entry = eventIds_.begin(); entry != eventIds_.end(); ++entry) {
        if (entry->second == id) {
            eventIds_.erase(entry);
            return;
        }
    }
}

u32 CEventQueue::FindEvent(const std::string& name) const {
    auto found = eventIds_.find(name);
    return found == eventIds_.end() ? 0 : found->second;
}

void CEventQueue::PostEvent(const std::string& name, const std::string& text, uptr a, uptr b, uptr c, uptr d) {
    // The id is fixed now; unregistering the name later does not drop an event already queued.
    u32 id = FindEvent(name);
    if (id == 0) {
        Log("Event %s not found (%d Events registered)", name.c_str(), static_cast<int>(eventIds_.size()));
        return;
    }
    QueueEvent event;
    event.id = id;
    event.a = a;
    event.b = b;
    event.c = c;
    event.d = d;
    event.text = text;
    (dispatching_ ? postedDuringDispatch_ : queue_).push_back(event);
}

void CEventQueue::PostEventNoText(const std::string& name, uptr a, uptr b, uptr c, uptr d) {
    if (FindEvent(name) == 0) return;
    PostEvent(name, std::string(), a, b, c, d);
}

bool CEventQueue::IsListed(IEventListener* listener) const {
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

void CEventQueue::AddListener(IEventListener* listener) {
    bool listed = IsListed(listener);
    if (dispatching_) {
        changed_ = true;
        pending_.RequestAddition(listener, listed);
        if (!pending_.IsRemovalPending(listener)) listener->removed = 0;
    } else if (!listed) {
        listeners_.push_back(listener);
    }
}

void CEventQueue::RemoveListener(IEventListener* listener) {
    if (dispatching_) {
        changed_ = true;
        pending_.RequestRemoval(listener, IsListed(listener));
        if (pending_.IsRemovalPending(listener)) listener->removed = 1;
        return;
    }
    auto found = std::find(listeners_.begin(), listeners_.end(), listener);
    if (found != listeners_.end()) listeners_.erase(found);
}

void CEventQueue::Dispatch() {
    dispatching_ = true;
    // Listeners are only unlinked after the walk, so the iterators stay valid.
    for (IEventListener* listener : listeners_) {
        // A listener removed by an earlier one in this walk gets no events at all.
        if (pending_.IsRemovalPending(listener)) continue;
        for (const QueueEvent& event : queue_) {
            listener->OnEvent(event);
            // A listener removed while it handles an event, for example by itself, gets none of
            // the remaining ones.
            if (changed_ && pending_.IsRemovalPending(listener)) break;
        }
    }
    // Only the delivered events are dropped; those posted during the walk become the next queue.
    queue_.clear();
    queue_.splice(queue_.end(), postedDuringDispatch_);
    pending_.ApplyTo(listeners_, InsertListenerByAddress());
    dispatching_ = false;
    changed_ = false;
}

void CEventQueue::OnEvent(const QueueEvent& event) {
    // Arrives from inside Dispatch, so the change is deferred like any other made during the walk.
    if (event.id == addListenerId_)
        AddListener(reinterpret_cast<IEventListener*>(event.a));
    else if (event.id == removeListenerId_)
        RemoveListener(reinterpret_cast<IEventListener*>(event.a));
}
