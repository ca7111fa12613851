/*
 * Links each mesh name to its builder function, its texture and a viewing direction, and paints
 * the textures by name. The link between the two tables is the texture's name alone, so an entry's
 * texture has to be one that BuildMeshTexture knows. Most textures come from a palette in
 * kTextures; "Deko" and "Morvane" have painters of their own. The lists are built on the first
 * call and then shared by reference, while textures are painted anew on each call. File names
 * derive from the same names.
 */
#include "MeshCatalog.h"

#include "MeshTextures.h"
#include "Models.h"
#include "content/Random.h"

#include <cctype>

namespace {

const CVector3 kZUp(0, 0, 1), kYUp(0, 1, 0);
// Directions from the mesh towards the eye. RenderMeshPreview normalises them, so only their
// proportions count: this one looks from positive x, negative y and above.
const CVector3 kWorldView(1.0f, -1.2f, 0.75f);
const CVector3 kRobotView(1.0f, 0.7f, 1.3f);
const CVector3 kShipView(0.45f, 1.0f, 0.35f);

// An entry's position in the table matters as well as its contents, because BuildMeshTexture
// derives the seed from it.
struct TextureEntry {
    const char* name;
    TexturePalette palette;
};

// Warm ochre and rust for the hulks, signal yellow for the robot, cold steel for the ship,
// neutral metal under glowing lights for the saucers (the game tints them by colour).
const TextureEntry kTextures[] = {
    {"Rotofoil", {0xFFC89A50, 0xFF8A6A40, 0xFF4A3C30, 0xFFFFC040, 0xFF406070, 0xFFFF9040, 0xFF8A4A28}},
    {"Hulk.2", {0xFFA8643C, 0xFF7A5038, 0xFF3E3028, 0xFFFFB040, 0xFF405868, 0xFFFF8030, 0xFF6C3420}},
    {"Hulk.3", {0xFFC0A878, 0xFF8C7A58, 0xFF4C4236, 0xFF80E0FF, 0xFF3C5A6C, 0xFFFFD070, 0xFF94603C}},
    {"Hulk.4", {0xFF9C8C52, 0xFF6E643E, 0xFF3A3628, 0xFFFFA030, 0xFF445C5C, 0xFFFFB050, 0xFF7C4A2A}},
    {"Hulk.5", {0xFF8E5238, 0xFF6A4432, 0xFF362A24, 0xFFFF6030, 0xFF3C4C58, 0xFFFF5020, 0xFF5C2E1C}},
    {"Defender", {0xFF7C6A58, 0xFF5A4C40, 0xFF2C2622, 0xFFFF3020, 0xFF3A4450, 0xFFFF4020, 0xFF6A3A26}},
    {"Base", {0xFF6C5878, 0xFF4C3C58, 0xFF241C2C, 0xFF60FFE0, 0xFF2A5A60, 0xFF40FFD0, 0xFF5A3A50}},
    {"Karvex", {0xFFE0A828, 0xFF505050, 0xFF2A2A2C, 0xFF40FF60, 0xFF203848, 0xFF80FFA0, 0xFF9A6A20}},
    {"Bonus", {0xFFE8C050, 0xFFA08040, 0xFF403020, 0xFF60F0FF, 0xFF50D0FF, 0xFF90FFFF, 0xFFC08030}},
    {"Saucer.1", {0xFFB8B8C8, 0xFF8A8A9C, 0xFF4A4A58, 0xFFA0FFC0, 0xFF80D0C0, 0xFFE0FFE0, 0xFF9090A8}},
    {"Saucer.2", {0xFFA8C0C0, 0xFF708888, 0xFF344448, 0xFFFFA0F0, 0xFFD0A0FF, 0xFFFFE0FF, 0xFF7A9090}},
    {"Ship.Scene", {0xFF5C6C82, 0xFF46546A, 0xFF252C38, 0xFF80D0FF, 0xFF0A1020, 0xFFB0E0FF, 0xFF4A5466}},
    {"Tobrek", {0xFFD0D6DE, 0xFF7890B0, 0xFF39414C, 0xFF50B0FF, 0xFF101820, 0xFFFF6020, 0xFFA0A8B4}},
    {"Ship.Deko", {0xFF667890, 0xFF4A5A70, 0xFF222A36, 0xFF60FF90, 0xFF1A5A40, 0xFFA0FFD0, 0xFF505C70}},
};

// The window of the ship looks into space.
void Stars(Canvas& c, uint32_t seed) {
    ContentRandom random(seed);
    // The stars fill the left quarter of the width and the bottom quarter of the height. On a 256
    // by 256 canvas that is the square starting at (0, 192), 64 pixels wide, and the centres are
    // asked for at least one pixel inside it.
    const int x0 = int(0.0f * c.Width()), y0 = int(0.75f * c.Height()), w = c.Width() / 4, h = c.Height() / 4;
    for (int i = 0; i < 60; ++i) {
        float x = x0 + random.Range(1, float(w - 1)), y = y0 + random.Range(1, float(h - 1));
        c.FillCircle(x, y, random.Range(0.4f, 1.1f), Mix(0xFF8090B0, 0xFFFFFFFF, random.Unit()));
    }
}

} // namespace

const std::vector<MeshEntry>& MeshEntries() {
    // Several meshes may share a texture: "LootBot" and "Module" both use "Karvex", and the three
    // "Tobrek" parts use one atlas. The up vector must not be parallel to the view direction,
    // which is why "Morvane", seen mostly along z, takes y as up.
    static const std::vector<MeshEntry> entries = {
        {"Rotofoil", BuildRotofoil, "Rotofoil", kWorldView, kZUp},
        {"Hulk.2", BuildCrawler, "Hulk.2", kWorldView, kZUp},
        {"Hulk.3", BuildLander, "Hulk.3", kWorldView, kZUp},
        {"Hulk.4", BuildHauler, "Hulk.4", kWorldView, kZUp},
        {"Hulk.5", BuildWalker, "Hulk.5", kWorldView, kZUp},
        {"Defender", BuildDefender, "Defender", kWorldView, kZUp},
        {"Base", BuildBase, "Base", kWorldView, kZUp},
        {"LootBot", BuildLootBot, "Karvex", kRobotView, kYUp},
        {"Module", BuildModule, "Karvex", kRobotView, kYUp},
        {"Bonus", BuildBonus, "Bonus", kWorldView, kZUp},
        {"Monolith", BuildMonolith, "Hulk.5", kWorldView, kZUp},
        {"Saucer.1", BuildSaucerDisc, "Saucer.1", CVector3(1.0f, -1.2f, 0.5f), kZUp},
        {"Saucer.2", BuildSaucerTrident, "Saucer.2", CVector3(1.0f, -1.2f, 0.6f), kZUp},
        {"Ship.Interior", BuildShipInterior, "Ship.Scene", CVector3(0.3f, 1.0f, 0.9f), kZUp},
        {"Tobrek.Body", BuildDroidBody, "Tobrek", kShipView, kZUp},
        {"Tobrek.Arm", BuildDroidArm, "Tobrek", CVector3(1.0f, 1.0f, 0.2f), kZUp},
        {"Tobrek.Finger", BuildDroidFinger, "Tobrek", CVector3(1.0f, 1.0f, 0.2f), kZUp},
        {"Ship.Counter", BuildCounter, "Ship.Deko", kShipView, kZUp},
        {"Computer", BuildComputer, "Ship.Deko", CVector3(0.5f, 1.0f, 0.3f), kZUp},
        {"Panel", BuildPanel, "Ship.Deko", CVector3(-0.5f, 1.0f, 0.5f), kZUp},
        {"Morvane", BuildPlanet, "Morvane", CVector3(0.2f, 0.3f, 1.0f), kYUp},
    };
    return entries;
}

const std::vector<std::string>& MeshTextureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const TextureEntry& t : kTextures) list.push_back(t.name);
        // These two have no palette entry, so they are added by hand. A texture given its own
        // branch in BuildMeshTexture needs a line here too, or it will be missing from the list.
        list.push_back("Deko");
        list.push_back("Morvane");
        return list;
    }();
    return names;
}

Canvas BuildMeshTexture(const std::string& name) {
    if (name == "Deko") return DebrisTexture();
    if (name == "Morvane") return PlanetTexture(0x4D6F72u);
    uint32_t seed = 0x7E47u;
    for (const TextureEntry& t : kTextures) {
        // The seed advances before the name is compared, so each entry gets its own: "Rotofoil"
        // 32327 * 31 + 17 = 1002154, "Hulk.2" 31066791. Adding or moving an entry changes the seed
        // of those after it, so append new ones at the end to keep existing textures as they are.
        // Overflow simply wraps, as the type is unsigned.
        seed = seed * 31 + 17;
        if (name != t.name) continue;
        Canvas texture = AtlasTexture(t.palette, seed);
        if (name == "Ship.Scene") Stars(texture, seed);
        return texture;
    }
    // An unknown name is not reported; the caller gets a default Canvas.
    return Canvas();
}

namespace {
std::string FileStem(const std::string& name) {
    std::string stem;
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold. Dots stay, so "Hulk.2" becomes "hulk.2", and names that differ only in case would
    // share a file.
    for (char c : name) stem += char(std::tolower(static_cast<unsigned char>(c)));
    return stem;
}
} // namespace

std::string MeshFileOf(const std::string& name) { return "meshes\\" + FileStem(name) + ".msh"; }
// Takes the texture's name, not the mesh's: the mesh "LootBot" is in lootbot.msh, but its texture
// is in karvex.bmp.
std::string MeshTextureFileOf(const std::string& name) { return "meshes\\" + FileStem(name) + ".bmp"; }
