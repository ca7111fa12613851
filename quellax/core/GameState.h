#pragma once
// The base of every screen. States live on the state host's stack and are created by
// class name from a state request.
#include "Notify.h"
#include "Object.h"
#include <map>
#include <string>

class CStateHost;
class IRenderer;

class CGameState : public IObject {
public:
    CGameState* Clone() const override = 0;

    // After the state became the top of the stack.
    virtual void Enter() {}
    // When the state is popped, before it is deleted.
    virtual void Exit() {}
    virtual void Render(IRenderer* renderer) = 0;
    // Every frame; states below the top get 0.
    virtual void Update(float seconds) {}
    // The top state, once per fixed step of 0.05 s.
    virtual void FixedStep() {}
    // When another state is pushed over this one.
    virtual void Pause() {}
    // When the state above this one was popped.
    virtual void Resume() {}
    // GUI notifications, forwarded to the top state by the host.
    virtual bool OnNotify(const GUINotify& notification) { return false; }

    // The request's value for key, or an empty string.
    std::string GetParameter(const std::string& key) const;

    CStateHost* host = nullptr;
    std::map<std::string, std::string> parameters;
};
