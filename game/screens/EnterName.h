#pragma once
// A high score's name: after a game whose score enters its mode's table, the player types
// a name (or clicks it on the on-screen keyboard) and confirms with Return or Back; the
// score, from the state's parameter "Score", goes into the table of the current game mode
// and the main menu follows. Escape returns to the menu without an entry. Registered as
// "GSEnterName", entered as "GSEnterName( Score=12345 )".
#include "ScreenState.h"

class CEdit;

class GSEnterName : public TScreenState<GSEnterName> {
public:
    static const char* InstanceName() { return "GSEnterName"; }

    void Enter() override;
    void Update(float seconds) override;

    void OnDone(const GUINotify&);
    void OnKey(const GUINotify& notification);

    CEdit* nameField = nullptr;
    s32 score = 0;
    // The entry went into its table; the menu follows at the end of the frame.
    bool stored = false;
};
