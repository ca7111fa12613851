#pragma once
// What a Dranth description must hold for the game to be playable, checked on the file as
// the game reads it (lines joined, the map, then the XML) with the framework's readers.
// Each check answers the problems it found, one line each; none means the map is sound.
#include <string>
#include <vector>

struct DranthLintHulk {
    char digit;
    int column, row;
    std::string type; // from its "Hulk" element; empty without one
};

struct DranthDescription {
    int number = 0;
    std::vector<std::string> lines; // as the game reads them, carriage returns dropped
    std::string map;                // the first 3072 characters of the joined text
    std::vector<DranthLintHulk> hulks;
    int startColumn = -1, startRow = -1; // the last "T"
};

// Reads the file; false when it cannot be opened.
bool ReadDranthDescription(const std::string& path, int number, DranthDescription& out, std::vector<std::string>& problems);
// Reads a description from its text, as the file would hold it.
DranthDescription ParseDranthDescription(const std::string& text, int number, std::vector<std::string>& problems);

// 48 lines of 64 characters, a rock border two cells thick, one start.
void CheckShape(const DranthDescription& d, std::vector<std::string>& problems);
// The "Dranth" element and its sky; every hulk with exactly one "Hulk" element naming a
// type, origin and colours the game knows, and no element for a hulk that is not there.
// Fills in the hulks' types. ParseDranthDescription runs it.
void CheckElements(DranthDescription& d, const std::string& xml, std::vector<std::string>& problems);
// Over open ground from the start, past the hulks (which the rover cannot drive through):
// every hulk close enough to loot, every bonus item's cell, and the monolith in Dranth 9.
void CheckReachable(const DranthDescription& d, std::vector<std::string>& problems);
// Whether the rover can reach looting range of the hulk.
bool HulkReachable(const DranthDescription& d, const DranthLintHulk& hulk);
