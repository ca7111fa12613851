#pragma once
// The main menu: the title over the cockpit, credits and the version mark; the cockpit
// row is the menu (new game, load game, how to play, hall of fame, configuration, quit).
// Opening it ends any game in progress and stops the music. Registered as "GSMenu", its
// instances are named "GSMENU".
#include "ScreenState.h"

class GSMenu : public TScreenState<GSMenu> {
public:
    static const char* InstanceName() { return "GSMENU"; }

    void Enter() override;
    void Render(IRenderer* renderer) override;
    // Escape quits, as the Quit button does.
    void Update(float seconds) override;

    void OnNewGame(const GUINotify&) { RequestChange("GSIntro"); }
    void OnLoadGame(const GUINotify&) { RequestChange("GSLoadGame"); }
    void OnHowToPlay(const GUINotify&) { RequestChange("GSAbout"); }
    void OnHallOfFame(const GUINotify&) { RequestChange("GSHighscore"); }
    void OnConfiguration(const GUINotify&) { RequestChange("GSConfig"); }
    void OnQuit(const GUINotify&) { RequestShutDown(); }
};
