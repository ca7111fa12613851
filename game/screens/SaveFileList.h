#pragma once
// The save files of the save folder as the load and save screens list them: every file
// whose name ends in ".save" in any letter case, named without its folder and without
// everything from its last "." on, described from its header chunk alone.
//
// Every file in the folder is read as hostile: a header chunk longer than the file, or a
// stored name longer than the header, makes a "Corrupted Save Data" entry, and nothing is
// allocated for the lengths such a file claims.
#include "quellax/core/Types.h"
#include <string>
#include <vector>

class CStream;

struct SaveEntry {
    std::string name;
    std::string description;
};

// The load screen adds the game mode's line (bonus items, Second Dranth, Boosted); the
// save screen shows the date and the Dranth only.
enum class SaveDetail { kDateAndDranth, kWithMode };

extern const char* const kCorruptedSaveData;

// The entries of folder, in the order the file system enumerates them.
std::vector<SaveEntry> ListSaveFiles(const std::string& folder, SaveDetail detail);
// The description of the save whose first chunk stream holds.
std::string DescribeSave(CStream& stream, SaveDetail detail);
// "C:\\games\\savegames\\my.game.Save" -> "my.game".
std::string SaveNameOfPath(const std::string& path);

// Whether Windows would open name + ".Save" as a device rather than a file in the save
// folder: CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 in any letter case, also
// with an extension or with blanks behind them; and any name holding a separator or a
// drive colon, which would leave the folder.
bool IsUnsafeSaveName(const std::string& name);
// Equal without regard to the case of ASCII letters.
bool SameSaveName(const std::string& a, const std::string& b);
