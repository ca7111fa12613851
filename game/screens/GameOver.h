#pragma once
// Game over, when the rover is lost: over the cockpit with its shattered glass the two
// game-over pictures and the result of the game in its mode. Back goes on to the name
// entry when the result enters the mode's table, else to the main menu; Escape goes to
// the menu directly. Leaving resets the running game. Registered as "GSGameOver".
#include "ScreenState.h"
#include <string>

class GSGameOver : public TScreenState<GSGameOver> {
public:
    static const char* InstanceName() { return "GSGameOver"; }
    // "You earned 12345 Kilocredits." and the like; empty for a mode outside 0 to 5.
    static std::string ResultLine(u32 mode, s32 roverScore, s32 currentScore);

    void Enter() override;
    // The game is reset, then the page closed.
    void Exit() override;
    void Update(float seconds) override;
    void Render(IRenderer* renderer) override;

    void OnContinue(const GUINotify&);

    std::string result;
};
