#pragma once
// The save screen, reached from the ship: the saves of the save folder, a field for a new
// name (and the on-screen keyboard when the mouse panels are on). Save writes the running
// game under the typed name, or over the chosen save, and returns to the ship with its
// shutter open; Back and Escape return to the ship without saving.
//
// Typing a name equal to a listed one (in any letter case) chooses that save and empties
// the field. A name that Windows would open as a device (NUL, COM1, ...) is refused and
// logged; the field keeps it so that the player can change it.
#include "SaveFileList.h"
#include "ScreenState.h"

class CEdit;
class CLabel;
class CListBox;
class CModuleButton;
struct GUINotify;

class GSSaveGame : public TScreenState<GSSaveGame> {
public:
    static const char* InstanceName() { return "GSSaveGame"; }

    GSSaveGame() = default;
    GSSaveGame(const GSSaveGame& other) = default;

    void Enter() override;
    void Update(float seconds) override;

    void OnSelect(const GUINotify& notification);
    void OnNameChanged(const GUINotify& notification);
    void OnSave(const GUINotify& notification);
    void OnBack(const GUINotify& notification);
    void OnKey(const GUINotify& notification);

    std::vector<SaveEntry> entries;
    CListBox* list = nullptr;
    CLabel* infoLabel = nullptr;
    CModuleButton* saveButton = nullptr;
    CEdit* nameField = nullptr;

private:
    void MatchTypedName();
};
