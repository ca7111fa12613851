#pragma once
// The running game: one play-through from the choice of a mode to its end. It owns the
// Dranths by number and the rover, knows the current Dranth, keeps the mode, the clock,
// the goal, the difficulty and the colour-effect table, and offers every world object the
// message line, positional sound and the end of the game.
//
// There is one instance for the process: the application object holds it and makes it
// current with SetGameData; every world object reaches it through GameData().
#include "ColourEffect.h"
#include "Difficulty.h"
#include "Dranth.h"
#include "MemberCallback.h"
#include "WorldTypes.h"
#include <map>
#include <string>

class CBonus;
class CRover;

struct ScreenRect {
    s32 left, top, right, bottom;
};

class CGameData {
public:
    // Idle: no Dranths, no rover, level 2 with spread 1.0, mode 0, clock 0.
    CGameData();
    // Clears every Dranth's objects and deletes the rover.
    ~CGameData();
    CGameData(const CGameData&) = delete;
    CGameData& operator=(const CGameData&) = delete;

    // The map entry of Dranth n, created empty when missing.
    CDranth& Dranth(u32 n) { return dranths[n]; }

    // Starts a game of mode: rover, Dranths, start modules. The previous game must have
    // been ended with Reset.
    void NewGame(u32 mode);
    // (Re)reads the description of Dranth n into its map entry.
    void LoadDranth(u32 n);
    // Moves the rover into Dranth n and places it.
    void EnterDranth(u32 n);
    // A bonus item (index 0 to 4) at the centre of cell (column, row) of Dranth dranth,
    // 25.6 units above the ground; null when the map has no such Dranth.
    CBonus* PlaceBonusItem(u32 dranth, u32 index, s32 column, s32 row);
    // Before the goal the elapsed time grows; after it the goal countdown falls.
    void AdvanceClock(f32 seconds);
    // The cockpit's message line, when a callback is set.
    void ShowMessage(const std::string& text);
    // Sound at a volume by the distance to the rover; nothing from 650 units on.
    void PlaySound3D(const CVector3& position, const std::string& soundName, bool looped);
    // 0: the rover was lost (game over); 1: the goal was reached. Others do nothing.
    void EndGame(s32 reason);
    // Ends a game: music off, every Dranth's objects cleared, no current Dranth, the rover
    // deleted. Map, mode, clock and flags keep their values.
    void Reset();
    // The save game of that name in the save-game folder.
    bool SaveGame(const std::string& fileName);
    bool LoadGame(const std::string& fileName);

    std::map<u32, CDranth> dranths;
    CDranth* currentDranth = nullptr;
    u32 currentDranthNumber = 0;
    // The cockpit panel's six module buttons.
    ScreenRect moduleButtons[6];
    CRover* rover = nullptr; // owned
    ColourEffectTable colourEffect;
    DifficultySettings difficulty;
    CMemberCallback<const std::string&> messageCallback;
    bool goalReached = false;
    f32 goalCountdown = 0.0f;
    f32 elapsedTime = 0.0f;
    u32 gameMode = kModeClassic; // GameMode
    // Saucer Arena: set while the player chooses an upgrade after a wave.
    bool waveBreak = false;
};

// The current game data. Never fails: before SetGameData it is an idle instance of its
// own, so a world object used on its own (in a test) still finds one.
CGameData& GameData();
// Answers the instance that was current before (null for the built-in one).
CGameData* SetGameData(CGameData* gameData);
