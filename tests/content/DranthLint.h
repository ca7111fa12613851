#pragma once
// What a Dranth description must hold for the game to be playable, checked on what the game
// itself makes of it: the world reads the file, builds the height grid as the loading screen
// does and loads the Dranth as a new game does, placing Bonus Hunt's items in Dranths 1 to
// 20. The checks look at the Dranth it made (height grid, start, hulks and their modules,
// items, monolith) and at every line the world logged meanwhile. Each check answers the
// problems it found, one line each; none means the Dranth is sound.
#include "support/FakeWorldHost.h"

#include "Dranth.h"

#include <string>
#include <vector>

class CHulk;

class GameDranth {
public:
    // Dranth number of the game folder (data\dranthN.txt in it); a missing file reads as
    // the game reads it, as nothing.
    GameDranth(const std::string& folder, u32 number);
    GameDranth(const GameDranth&) = delete;
    GameDranth& operator=(const GameDranth&) = delete;

    const CDranth& Dranth() const { return host_.game.Dranth(number); }
    std::vector<const CHulk*> Hulks() const;
    // The objects of one kind, in the Dranth's order.
    std::vector<const CGameObject*> ObjectsOf(GameObjectKind kind) const;
    // The cell an object stands in.
    static void CellOf(const CGameObject& object, s32& column, s32& row);

    const u32 number;
    // What the world logged while reading, one line each, line feeds dropped.
    std::vector<std::string> log;

private:
    mutable FakeWorldHost host_;
};

// Every line the world logged while reading: it names a damaged file, XML it cannot parse,
// a name it does not know, a hulk without its module or a module without its hulk.
void CheckLog(const GameDranth& d, std::vector<std::string>& problems);
// A rock border two cells thick round the map, as the height grid raises it.
void CheckShape(const GameDranth& d, std::vector<std::string>& problems);
// An opaque sky and a fog inside the view; every hulk's id once, each carrying a module
// with colours and ratings the game can show.
void CheckElements(const GameDranth& d, std::vector<std::string>& problems);
// Over open ground from the start, past the hulks and the monolith (which the rover cannot
// drive through): every hulk close enough to loot, every bonus item's cell, the monolith.
void CheckReachable(const GameDranth& d, std::vector<std::string>& problems);
// Whether the rover can reach looting range of the hulk.
bool HulkReachable(const GameDranth& d, const CHulk& hulk);
