#pragma once
// The names a Dranth description gives the modules its hulks carry: module types, origins
// and colours, spelled exactly as the game compares them.
namespace ModuleNames {

// Types 1 to 16; "KV" (17) has no name in a description.
extern const char* const kTypes[16];
// Origins 0 and 2 to 24; "Ship" (1) has no name in a description. "W\xFCrfel5" is the one
// name outside ASCII: its u-umlaut is the Latin-1 byte 0xFC.
extern const char* const kOrigins[24];
extern const char* const kColours[7];

} // namespace ModuleNames
