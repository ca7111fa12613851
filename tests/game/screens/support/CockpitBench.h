#pragma once
// A started application standing in a Dranth: a rover of the game data in the current
// Dranth, the cockpit entered through the frame as the intro and the ship enter it, and
// the assets the cockpit names. The world's own start of a game is not used, so a test
// decides every field of the rover it cares about.
#include "ScreenBench.h"
#include "game/screens/Cockpit.h"
#include "game/world/Rover.h"

extern const std::vector<std::string> kCockpitAssets;
// ScreenAssets(), kCockpitAssets and these asset project lines: what a CockpitBench's
// game folder declares.
std::vector<std::string> CockpitAssets(const std::vector<std::string>& moreAssets);

struct CockpitBench : ScreenBench {
    // kCockpitAssets, and these asset project lines too.
    explicit CockpitBench(const std::vector<std::string>& moreAssets = {});
    // Started from the generated game folder, whose project declares what the cockpit names.
    explicit CockpitBench(const GeneratedGameFolder& generated);
    // In a game folder that outlives the bench (see ScreenBench); its asset project
    // declares CockpitAssets(moreAssets).
    explicit CockpitBench(GameFolder& keptFolder);
    ~CockpitBench();

    // The cockpit in Dranth dranth of mode, entered and drawn once; the rover has landed.
    void EnterCockpit(u32 mode = kModeClassic, u32 dranth = 1);
    // Posts a state request, as screens do, and runs a frame to carry it out.
    void Request(const char* request, const std::string& text);
    // The number of times the sound of that name was started.
    size_t PlayedCount(const std::string& sound) const;

    CGameData& game;
    CRover* rover = nullptr;
    GSGame* cockpit = nullptr;
};
