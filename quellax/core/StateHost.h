#pragma once
// Owner of the screen stack. The top state is the active screen; the states below stay
// alive, are updated with 0 and drawn underneath.
#include "GameState.h"
#include "Types.h"
#include <list>

class CStateHost : public INotifyListener {
public:
    // Registers "App.StateInitialized" and "App.StateExited" in the global queue.
    CStateHost();
    // Pops every state that is left, then unregisters the two events.
    ~CStateHost() override;

    // Forwards to the top state and answers true.
    bool OnNotify(const GUINotify& notification) override;
    // Pauses the old top, enters the new one and posts "App.StateInitialized".
    virtual void PushState(CGameState* state);
    // Exits the top, posts "App.StateExited", deletes it and resumes the one below.
    virtual void PopState();
    // Pop, then push; a null state only pops.
    virtual void ChangeState(CGameState* state);
    // Stacks a state without Pause, Enter or event.
    virtual void AttachState(CGameState* state);
    // Takes a state off the stack without Exit, deletion or Resume; it is no longer owned.
    virtual void RemoveState(CGameState* state);

    CGameState* GetTopState() const { return stack_.empty() ? nullptr : stack_.back(); }
    // Bottom first.
    const std::list<CGameState*>& GetStates() const { return stack_; }

private:
    u32 initializedEventId_ = 0;
    u32 exitedEventId_ = 0;
    std::list<CGameState*> stack_;
};
