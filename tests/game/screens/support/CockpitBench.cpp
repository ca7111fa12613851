/*
 * Brings up the cockpit screen for tests, with asset definitions built as text and the game data
 * filled in by hand. A test constructs the bench, calls EnterCockpit to get the rover and cockpit
 * pointers, then drives the screen with Request and checks sounds with PlayedCount. Requests
 * travel through the global event queue and take effect in a frame of the app.
 */
#include "CockpitBench.h"
#include "game/world/GameRand.h"
#include "quellax/core/EventQueue.h"
#include <gtest/gtest.h>

namespace {

std::vector<std::string> CockpitSections() {
    std::vector<std::string> assets;
    for (const char* sound : {"Alarm", "Shutter.Close", "Laser"})
        assets.push_back(std::string("<Sound Type=\"Sound\" Name=\"") + sound + "\" File=\"sounds\\" + sound + ".wav\"/>");
    const char* const sections[] = {"Crosshair",       "Shutter.Top",      "Shutter.Bottom",   "Icon.CallShip",
                                    "Icon.LootHulk",   "Icon.InstallModule", "Module.Freezer", "Ship.MenuButton",
                                    "Ship.MenuButton.Pushed", "GUI.ArrowUp", "GUI.ArrowLeft", "GUI.ArrowDown",
                                    "GUI.ArrowRight"};
    for (const char* name : sections)
        assets.push_back(std::string("<Section Type=\"ImageSection\" Name=\"") + name +
                         "\" Image=\"GUI\" X=\"0\" Y=\"0\" W=\"20\" H=\"20\"/>");
    return assets;
}

} // namespace

// Filled during static initialisation, so static initialisers in other source files must not
// depend on it.
const std::vector<std::string> kCockpitAssets = CockpitSections();

// Puts ScreenAssets in front, whereas the constructor taking a list passes ScreenBench only the
// cockpit's and the extra ones.
std::vector<std::string> CockpitAssets(const std::vector<std::string>& moreAssets) {
    return JoinedAssets(ScreenAssets(), JoinedAssets(kCockpitAssets, moreAssets));
}

CockpitBench::CockpitBench(const std::vector<std::string>& moreAssets)
    : ScreenBench(JoinedAssets(kCockpitAssets, moreAssets)), game(app.gameData) {}

CockpitBench::CockpitBench(const GeneratedGameFolder& generated) : ScreenBench(generated), game(app.gameData) {}
CockpitBench::CockpitBench(GameFolder& keptFolder) : ScreenBench(keptFolder), game(app.gameData) {}

// The random source is set globally and would otherwise carry over into the next test.
CockpitBench::~CockpitBench() { SetGameRandSource(nullptr); }

// The game data must be complete before the request, because Request runs a frame at once.
void CockpitBench::EnterCockpit(u32 mode, u32 dranth) {
    game.gameMode = mode;
    game.rover = rover = new CRover;
    game.currentDranthNumber = dranth;
    game.currentDranth = &game.Dranth(dranth);
    // With dranth 3 the saucer arena still uses the entry Dranth(3) but numbers it 0; other modes
    // number it 3.
    game.currentDranth->number = mode == kModeSaucerArena ? 0 : dranth;
    rover->guardianTimer = 60.0f;
    Request("App.ChangeState", "GSGame");
    cockpit = dynamic_cast<GSGame*>(app.GetTopState());
    // A failed assertion leaves only this function, so the caller carries on with a null cockpit.
    ASSERT_NE(nullptr, cockpit);
    rover->landing = false;
}

void CockpitBench::Request(const char* request, const std::string& text) {
    GetGlobalQueue()->PostEvent(request, text, 0, 0, 0, 0);
    app.Frame();
}

// Counts over the whole recorded call list, so a test interested in one step compares the counts
// before and after it.
size_t CockpitBench::PlayedCount(const std::string& sound) const {
    const u32 handle = app.assets.SoundHandle(sound);
    size_t count = 0;
    for (const SoundCall& call : app.sound.calls)
        if (call.operation == "Play" && call.sound == handle) ++count;
    return count;
}
