#pragma once
// The configuration screen: four option pages (sound, controls, game, display), one per
// button of the cockpit row, each rebuilt from the settings whenever it is shown, and
// Back to the main menu. Every option is written to the settings the moment it changes.
//
// The controls page binds the four driving keys: a double click on a binding captures the
// next key the input plug-in delivers, with the GUI deaf until the capture ends. Escape
// ends a capture and keeps the old key; a second Escape leaves the screen.
#include "ScreenState.h"
#include "game/world/DrivingKeys.h"

class CCheckBox;
class CLabel;
class CListCtrl;
class CModuleButton;
struct GUINotify;

const int kBindingCount = kDrivingKeyCount;
// The list's function text and the driving control of each binding, by row.
struct BindingRow {
    const char* function;
    DrivingKey key;
};
extern const BindingRow kBindingRows[kBindingCount];

class GSConfig : public TScreenState<GSConfig> {
public:
    static const char* InstanceName() { return "GSConfig"; }

    GSConfig() = default;
    GSConfig(const GSConfig& other) = default;

    // Builds the screen and opens the sound page as a click on its button would.
    void Enter() override;
    // Escape, and the key capture.
    void Update(float seconds) override;

    void ShowSoundPage(const GUINotify& notification);
    void ShowControlsPage(const GUINotify& notification);
    void ShowGamePage(const GUINotify& notification);
    void ShowDisplayPage(const GUINotify& notification);
    void OnBack(const GUINotify& notification);
    void OnVolume(const GUINotify& notification);
    void OnBindKey(const GUINotify& notification);
    void OnDifficulty(const GUINotify& notification);
    void OnSaucersMisfire(const GUINotify& notification);
    void OnSaucersNoFire(const GUINotify& notification);
    void OnSaucersInFrontOnly(const GUINotify& notification);
    void OnSaucersNone(const GUINotify& notification);
    void OnAccessibility(const GUINotify& notification);
    void OnFullscreen(const GUINotify& notification);
    void OnFlatMode(const GUINotify& notification);

    // The page on show, a child of the root; null before the first.
    CScreen* currentPage = nullptr;
    CLabel* volumeLabel = nullptr;
    CListCtrl* bindingList = nullptr;
    CCheckBox* saucersNone = nullptr;
    CCheckBox* saucersInFront = nullptr;
    CCheckBox* saucersNoFire = nullptr;
    CCheckBox* saucersMisfire = nullptr;
    CCheckBox* accessibility = nullptr;
    CCheckBox* fullscreen = nullptr;
    CCheckBox* flatMode = nullptr;
    CModuleButton* pageButtons[4] = {};
    bool capturing = false;
    int captureRow = 0;

private:
    // Deletes the page on show, makes a new one and marks its button.
    CScreen* NewPage(int pageIndex);
    CCheckBox* AddCheckBox(s32 x, s32 y, s32 w, const char* caption, bool checked,
                           void (GSConfig::*handler)(const GUINotify&));
    void EndCapture();
    void ShowBoundKey(int row);
};
