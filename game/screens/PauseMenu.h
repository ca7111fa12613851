#pragma once
// The pause menu over the cockpit or the ship: a translucent green panel with "Resume
// Game", the effects volume as a label and a bar, the mouse accessibility panels on or
// off, and "Quit Game". The screen below stays on the stack and is still drawn, but its
// update stands still while this one is on top.
#include "ScreenState.h"

class CLabel;
struct GUINotify;

class GSSubMenu : public TScreenState<GSSubMenu> {
public:
    static const char* InstanceName() { return "GSSubMenu"; }

    GSSubMenu() = default;
    GSSubMenu(const GSSubMenu& other) = default;

    void Enter() override;
    // The panel is the page; the screen below draws the cockpit.
    void Render(IRenderer*) override {}
    // Escape closes the menu.
    void Update(float seconds) override;

    void OnResume(const GUINotify& notification);
    void OnQuit(const GUINotify& notification);
    void OnVolume(const GUINotify& notification);
    void OnAccessibility(const GUINotify& notification);

    CLabel* volumeLabel = nullptr;
};

// "Volume 007%".
std::string VolumeCaption(s32 volume);
