#pragma once
// The hall of fame: one game mode's high-score table at a time (title, six scores and
// names), arrows through the modes the player has unlocked, Back to the main menu. It
// only reads the tables and the unlock settings.
#include "ScreenState.h"

class CLabel;
class CScore;

class GSHighscore : public TScreenState<GSHighscore> {
public:
    static const char* InstanceName() { return "GSHighscore"; }
    static const int kRanks = 6;

    // The mode the arrows lead to from mode, by the "UnlockedBonus1" to "4" settings read
    // now. Unlocks that are not nested are followed as they stand.
    static s32 PreviousMode(s32 mode);
    static s32 NextMode(s32 mode);

    void Enter() override;
    void Update(float seconds) override;

    void OnBack(const GUINotify&) { RequestChange("GSMenu"); }
    void OnPrevious(const GUINotify&) { ShowMode(PreviousMode(shownMode)); }
    void OnNext(const GUINotify&) { ShowMode(NextMode(shownMode)); }

    CScore* currentTable = nullptr;
    CLabel* title = nullptr;
    CLabel* scores[kRanks] = {};
    CLabel* names[kRanks] = {};
    s32 shownMode = 0;

private:
    void ShowMode(s32 mode);
    void FillRows();
};
