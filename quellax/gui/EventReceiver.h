#pragma once
// A component's queue of events to handle later, drained by the update pass.
#include "GUIEvent.h"
#include <cstddef>
#include <deque>

class IEventReceiver {
public:
    virtual ~IEventReceiver() = default;
    virtual bool ReceiveEvent(const GUIEvent& event) = 0;

    // Queued events go in at the back.
    void PostEvent(const GUIEvent& event) { queue_.push_back(event); }
    // Hands queued events to ReceiveEvent from the front and stops after the first one it
    // handles (answers true); the events behind it wait for the next pass.
    void ProcessQueue();
    size_t QueuedEvents() const { return queue_.size(); }

private:
    std::deque<GUIEvent> queue_;
};
