/*
 * Drains a listener's inbox, including records that OnEvent appends meanwhile.
 */
#include "AppEvents.h"

void IAppListener::DrainInbox() {
    while (!inbox.empty()) {
        // Copied and removed before the call, so a nested drain cannot deliver it twice.
        AppEvent event = inbox.front();
        inbox.pop_front();
        if (OnEvent(event)) break;
    }
}
