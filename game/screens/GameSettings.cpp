/*
 * Loads, checks and saves the settings store, and fills in defaults when the file cannot be
 * loaded. The key bindings are a separate step because they need an input object to translate scan
 * codes.
 */
#include "GameSettings.h"
#include "FirstStartSettings.h"
#include "quellax/core/IInput.h"
#include "quellax/core/Log.h"

// -5 becomes 0, 130 becomes 100, and 55 stays 55.
s32 ClampVolume(s32 volume) { return volume < 0 ? 0 : volume > 100 ? 100 : volume; }

bool LoadGameSettings(CRegistry& settings, const char* file) {
    if (!settings.Load(file)) {
        // Also a damaged file: what it held before the damage stays, under the defaults.
        settings.SetInt("Volume", kFirstStartVolume);
        settings.SetInt("Difficulty", kFirstStartDifficulty);
        return false;
    }
    // A readable file without a "Volume" entry is left without one and still counts as loaded.
    if (settings.entries.count("Volume")) {
        const s32 volume = settings.GetInt("Volume");
        if (ClampVolume(volume) != volume) {
            // Logged before the store is changed, so the message shows both the old value and its
            // replacement.
            LogWarning("CGameApp::InitInstance Volume %d in %s is outside 0 to 100, using %d", volume, file,
                       ClampVolume(volume));
            settings.SetInt("Volume", ClampVolume(volume));
        }
    }
    return true;
}

void WriteDefaultKeyBindings(CRegistry& settings, IInput& input) {
    // binding.key is an index into kDrivingKeySettings, so the two tables have to stay in step.
    for (const DefaultKeyBinding& binding : kDefaultKeys)
        settings.SetInt(kDrivingKeySettings[binding.key], static_cast<s32>(input.MapScanCode(binding.scanCode)));
}

bool SaveGameSettings(const CRegistry& settings, const char* file) {
    if (settings.Save(file)) return true;
    LogError("CGameApp::ExitInstance Cannot write the settings %s; the old file stays", file);
    return false;
}
