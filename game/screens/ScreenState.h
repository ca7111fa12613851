#pragma once
// What every game screen shares: its page (a full-screen CScreen the GUI tree owns), the
// common Exit (closing that page), the common Render (the cockpit frame with its screens
// off), notifications that no screen acts on (screens react through click handlers), and
// the requests by which a screen leaves. Screens never call each other: they post a
// request, which the frame carries out at the end of the frame.
//
// A screen class derives from TScreenState<itself>, which names every instance it makes,
// and registers itself by class name in its own .cpp:
//   const ClassRegistration registration("GSMenu", &GSMenu::Create);
#include "quellax/core/GameState.h"

class CScreen;

class CScreenState : public CGameState {
public:
    // Closes the page: hidden and disabled at once, deleted by the GUI after the frame.
    void Exit() override;
    // The cockpit frame, screens off; the page is drawn by the GUI after all states.
    void Render(IRenderer* renderer) override;
    bool OnNotify(const GUINotify&) override { return false; }

    // Not owned; copied, not cloned, with the state.
    CScreen* root = nullptr;

protected:
    static void RequestChange(const std::string& className);
    static void RequestPush(const std::string& className);
    static void RequestPop();
    static void RequestShutDown();
    // Escape, once per press.
    static bool EscapePressed();
};

template <class State>
class TScreenState : public CScreenState {
public:
    // Every instance carries this name; a state named otherwise says so in its class.
    static IObject* Create() {
        State* state = new State;
        state->name = State::InstanceName();
        return state;
    }
    CGameState* Clone() const override {
        State* copy = new State(static_cast<const State&>(*this));
        copy->name = State::InstanceName();
        return copy;
    }
};
