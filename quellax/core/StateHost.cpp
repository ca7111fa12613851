/*
 * Runs a stack of states whose last element is the active one, and announces changes through the
 * global event queue. PushState and PopState run the full life cycle, while AttachState and
 * RemoveState touch only the stack and the state's host pointer.
 */
#include "StateHost.h"
#include "EventQueue.h"

CStateHost::CStateHost() {
    initializedEventId_ = GetGlobalQueue()->RegisterEvent("App.StateInitialized");
    exitedEventId_ = GetGlobalQueue()->RegisterEvent("App.StateExited");
}

// The events are unregistered last because each PopState still posts one.
CStateHost::~CStateHost() {
    while (!stack_.empty()) CStateHost::PopState();
    GetGlobalQueue()->UnregisterEvent(initializedEventId_);
    GetGlobalQueue()->UnregisterEvent(exitedEventId_);
}

bool CStateHost::OnNotify(const GUINotify& notification) {
    if (!stack_.empty()) stack_.back()->OnNotify(notification);
    return true;
}

void CStateHost::PushState(CGameState* state) {
    if (!state) return;
    if (!stack_.empty()) stack_.back()->Pause();
    stack_.push_back(state);
    // Set before Enter, so that the state can already reach its host there.
    state->host = this;
    state->Enter();
    GetGlobalQueue()->PostEvent("App.StateInitialized", state->name);
}

void CStateHost::PopState() {
    if (stack_.empty()) return;
    CGameState* state = stack_.back();
    stack_.pop_back();
    // The state is off the stack by now, so GetTopState called during Exit answers the one below.
    state->Exit();
    GetGlobalQueue()->PostEvent("App.StateExited", state->name);
    delete state;
    if (!stack_.empty()) stack_.back()->Resume();
}

// The state below is resumed by the pop and paused again by the push.
void CStateHost::ChangeState(CGameState* state) {
    PopState();
    PushState(state);
}

void CStateHost::AttachState(CGameState* state) {
    if (!state) return;
    state->host = this;
    stack_.push_back(state);
}

void CStateHost::RemoveState(CGameState* state) {
    if (!state) return;
    stack_.remove(state);
    state->host = nullptr;
}
