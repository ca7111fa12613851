/*
 * Drains the queue, popping each event before ReceiveEvent can post more.
 */
#include "EventReceiver.h"

void IEventReceiver::ProcessQueue() {
    while (!queue_.empty()) {
        GUIEvent event = queue_.front();
        queue_.pop_front();
        if (ReceiveEvent(event)) return;
    }
}
