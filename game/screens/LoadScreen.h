#pragma once
// The load screen: the saves of the save folder with their descriptions; Load reads the
// chosen one into the running game, closes the shutter halves over the screen and then
// changes to the ship. Back and Escape lead to the main menu.
#include "SaveFileList.h"
#include "ScreenState.h"

class CLabel;
class CListBox;
class CModuleButton;
struct GUINotify;

class GSLoadGame : public TScreenState<GSLoadGame> {
public:
    static const char* InstanceName() { return "GSLoadGame"; }

    GSLoadGame() = default;
    GSLoadGame(const GSLoadGame& other) = default;

    void Enter() override;
    // The shutters while loading, then the cockpit frame over them.
    void Render(IRenderer* renderer) override;
    // Escape while browsing; the closing shutter and the change to the ship while loading.
    void Update(float seconds) override;

    void OnSelect(const GUINotify& notification);
    void OnLoad(const GUINotify& notification);
    void OnBack(const GUINotify& notification);

    std::vector<SaveEntry> entries;
    CListBox* list = nullptr;
    CLabel* infoLabel = nullptr;
    CLabel* promptLabel = nullptr;
    CModuleButton* loadButton = nullptr;
    bool loading = false;
    // How far each half has travelled, in pixels; the ship is asked for once it is shut.
    f32 shutter = 0.0f;
};
