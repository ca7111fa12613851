#pragma once
// The global named-event queue ("GlobalQueue"): events are posted by name at any time
// and delivered once per frame, listener by listener.
#include "GlobalHeap.h"
#include "PendingListenerChanges.h"
#include "Service.h"
#include "Types.h"
#include <functional>
#include <list>
#include <map>
#include <string>

struct QueueEvent {
    u32 id = 0;
    // The four parameters: a carries a state or listener pointer in some requests.
    uptr a = 0, b = 0, c = 0, d = 0;
    std::string text;
};

class IEventListener {
public:
    virtual ~IEventListener() = default;
    virtual void OnEvent(const QueueEvent& event) = 0;

    // Set when this listener's removal was deferred by a running dispatch; an addition
    // that cancels the removal clears it.
    u8 removed = 0;
};

class CEventQueue : public IEventListener, public IService {
public:
    CEventQueue();
    ~CEventQueue() override;

    // The id of name, registering it when new; ids count from 1 and are never reused.
    u32 RegisterEvent(const std::string& name);
    void UnregisterEvent(u32 id);
    // An unregistered name is logged and dropped.
    void PostEvent(const std::string& name, const std::string& text, uptr a = 0, uptr b = 0, uptr c = 0, uptr d = 0);
    // The same with an empty text; an unregistered name is dropped without a log line.
    void PostEvent(const std::string& name, uptr a, uptr b = 0, uptr c = 0, uptr d = 0) { PostEventNoText(name, a, b, c, d); }
    void PostEventNoText(const std::string& name, uptr a = 0, uptr b = 0, uptr c = 0, uptr d = 0);

    void AddListener(IEventListener* listener);
    void RemoveListener(IEventListener* listener);

    // Delivers every queued event to every listener; called once per frame by the main
    // loop, never from inside a listener.
    void Dispatch();

    void OnEvent(const QueueEvent& event) override;

    // The id of a registered name, or 0.
    u32 FindEvent(const std::string& name) const;
    std::size_t GetRegisteredCount() const { return eventIds_.size(); }

private:
    template <typename T>
    using GlobalList = std::list<T, GlobalHeapAllocator<T>>;
    typedef std::map<std::string, u32, std::less<std::string>, GlobalHeapAllocator<std::pair<const std::string, u32>>>
        EventIdMap;

    bool IsListed(IEventListener* listener) const;

    u32 lastId_ = 0;
    u32 addListenerId_ = 0;
    u32 removeListenerId_ = 0;
    GlobalList<IEventListener*> listeners_;
    CPendingListenerChanges<IEventListener, GlobalHeapAllocator<IEventListener*>> pending_;
    GlobalList<QueueEvent> queue_;
    GlobalList<QueueEvent> postedDuringDispatch_;
    EventIdMap eventIds_;
    bool dispatching_ = false;
    bool changed_ = false;
};

CEventQueue* GetGlobalQueue();
