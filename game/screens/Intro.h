#pragma once
// The intro between "Start New Game" and the cockpit: the story scrolls upward above the
// cockpit frame while the cockpit row offers the game modes the unlock settings have
// opened, and Skip starts Classic. A choice, Escape, or the story's end (scroll 800) closes
// the shutter; once shut the game of the chosen mode starts and the cockpit follows.
// Registered as "GSIntro".
#include "ScreenState.h"
#include "game/world/WorldTypes.h"
#include <string>
#include <vector>

class CModuleButton;

class GSIntro : public TScreenState<GSIntro> {
public:
    static const char* InstanceName() { return "GSIntro"; }
    static const int kModeButtons = 5;
    // The eleven parts of the story, joined.
    static std::string Story();

    void Enter() override;
    void Update(float seconds) override;
    void Render(IRenderer* renderer) override;

    void OnClassic(const GUINotify&) { Choose(kModeClassic); }
    void OnSaucerArena(const GUINotify&) { Choose(kModeSaucerArena); }
    void OnSecondDranth(const GUINotify&) { Choose(kModeSecondDranth); }
    void OnBonusHunt(const GUINotify&) { Choose(kModeBonusHunt); }
    void OnClassicBoosted(const GUINotify&) { Choose(kModeClassicBoosted); }
    void OnSecondDranthBoosted(const GUINotify&) { Choose(kModeSecondDranthBoosted); }

    std::vector<std::string> storyLines;
    f32 scroll = 20.0f;
    bool closing = false;
    // How far each shutter half has moved in; shut at kShutterClosed.
    f32 shutter = 0.0f;
    CModuleButton* modeButtons[kModeButtons] = {};
    CModuleButton* skipButton = nullptr;
    u32 mode = kModeClassic;

protected:
    // The game of the chosen mode, once the shutter is shut.
    virtual void StartGame(u32 chosen);

private:
    void Choose(u32 chosen);
    // The shutter starts closing on the mode chosen so far.
    void Close();
};
