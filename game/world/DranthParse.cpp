// Dranth description files: the map and the XML settings.
//
// The joined text holds the map first, 48 rows of 64 characters (row r, column c at
// 64 r + c), then, from character 3072 on, an XML document whose "Dranth" element gives
// the sky and whose "Hulk" children give the modules the hulks carry. The files are 8-bit
// text: one origin name holds the byte 0xFC.
#include "Bonus.h"
#include "Dranth.h"
#include "DranthDescriptionCheck.h"
#include "Hulk.h"
#include "Module.h"
#include "SaturatedCast.h"
#include "WorldHost.h"
#include "quellax/core/FileStream.h"
#include "quellax/core/Log.h"
#include "quellax/core/TextHelpers.h"
#include "quellax/core/XML.h"
#include <algorithm>
#include <set>
#include <vector>

namespace {

const std::size_t kMapLength = static_cast<std::size_t>(kDranthColumns) * kDranthRows;
// Six hexadecimal digits RRGGBB come out opaque; a missing or zero colour is the default.
const u32 kOpaqueOffset = 0x01000000u;
const u32 kNoColour = 0xFF000000u;
const u32 kDefaultSky = 0xFFA0A0A0u;
const s32 kDefaultFogNear = 800;

u32 ReadInt(const CXMLElement& element, const char* key, u32 radix) {
    return static_cast<u32>(StringToInt(element.GetAttribute(key).c_str(), radix));
}

CHulk* FindHulk(const std::list<CGameObject*>& objects, u32 id) {
    for (CGameObject* object : objects)
        if (object->kind == kKindHulk && static_cast<CHulk*>(object)->id == id) return static_cast<CHulk*>(object);
    return nullptr;
}

void ApplyHulkElement(u32 dranthNumber, const CXMLElement& element, CHulk& hulk) {
    CModule& module = hulk.module;
    module.power = ReadInt(element, "Power", 10);
    module.efficiency = ReadInt(element, "Efficiency", 10);
    module.value = ReadInt(element, "Value", 10);
    module.hulkId = hulk.id;
    ModuleColourFromName(element.GetAttribute("Color"), module.colour);
    const std::string originColour = element.GetAttribute("OriginColor");
    if (originColour.empty())
        Log("Dranth %u - no color in module", static_cast<unsigned>(dranthNumber));
    else
        ModuleColourFromName(originColour, module.originColour);
    const std::string type = element.GetAttribute("Type");
    if (!ModuleTypeFromName(type, module.type)) LogError("Unknown Module type %s", type.c_str());
    if (type == "Defender") hulk.SetModel(kHulkDefender);
    if (type == "Base") hulk.SetModel(kHulkBase);
    const std::string origin = element.GetAttribute("Origin");
    if (!origin.empty() && !ModuleOriginFromName(origin, module.origin)) Log("Unsupported Origin %s", origin.c_str());
}

} // namespace

void CDranth::Parse(const std::string& text) {
    ClearObjects();
    if (number == kMonolithDranth) {
        CMonolith* monolith = new CMonolith;
        const CVector3 at((kMonolithColumn + 0.5f) * cellSize, (kMonolithRow + 0.5f) * cellSize, 0.0f);
        monolith->SetPosition(at.x, at.y, GetHeightAt(at));
        objects.push_back(monolith);
    }
    if (text.empty()) return;

    // The map is read over the grid: without cells there is no map to read.
    std::list<CHulk*> hulks;
    const s32 rows = std::min(heightGrid.height, kDranthRows), columns = std::min(heightGrid.width, kDranthColumns);
    for (s32 r = 0; heightGrid.HasCells() && r < rows; ++r)
        for (s32 c = 0; c < columns; ++c) {
            const std::size_t at = static_cast<std::size_t>(r) * kDranthColumns + c;
            if (at >= text.size()) continue; // past the end of the text: open ground
            const char character = text[at];
            const CVector3 centre((c + 0.5f) * cellSize, (r + 0.5f) * cellSize, 0.0f);
            if (character == 'T') {
                startPoint = centre;
            } else if (character >= '0' && character <= '7') {
                CHulk* hulk = new CHulk;
                hulk->id = static_cast<u32>(character - '0');
                hulk->SetModel(static_cast<u32>(static_cast<unsigned char>(character)) % 5);
                hulk->SetPosition(centre.x, centre.y, GetHeightAt(centre));
                objects.push_back(hulk);
                hulks.push_back(hulk);
            }
        }

    std::set<const CHulk*> described;
    ParseSettings(text, described);
    // Such a hulk still counts in save games, so it stays, with its empty module.
    for (const CHulk* hulk : hulks)
        if (!described.count(hulk))
            Log("Dranth %u - hulk %u has no module", static_cast<unsigned>(number), static_cast<unsigned>(hulk->id));
}

void CDranth::ParseSettings(const std::string& text, std::set<const CHulk*>& described) {
    const char* xmlText = text.size() > kMapLength ? text.data() + kMapLength : "";
    const u32 xmlLength = text.size() > kMapLength ? static_cast<u32>(text.size() - kMapLength) : 0;
    CXML document;
    if (!document.ParseString(xmlText, xmlLength)) {
        Log("Error Parsing Dranth %u", static_cast<unsigned>(number));
        return;
    }
    const CXMLElement* settings = document.FindElement("Dranth");
    if (!settings) return;
    rotation = static_cast<f32>(ParseFloat(settings->GetAttribute("Rotation").c_str()));
    height = SaturatedS32(ParseFloat(settings->GetAttribute("Height").c_str()));
    colour = ReadInt(*settings, "Color", 16) - kOpaqueOffset;
    if (colour == kNoColour) colour = kDefaultSky;
    fogNear = static_cast<s32>(ReadInt(*settings, "FogNear", 10));
    if (fogNear == 0) fogNear = kDefaultFogNear;

    for (const auto& child : settings->GetChildren()) {
        if (child->GetName() != "Hulk") continue;
        const u32 id = ReadInt(*child, "ID", 10);
        CHulk* hulk = FindHulk(objects, id);
        if (!hulk) {
            Log("Dranth %u - no hulk %u on the map for its module", static_cast<unsigned>(number),
                static_cast<unsigned>(id));
            continue;
        }
        ApplyHulkElement(number, *child, *hulk);
        described.insert(hulk);
    }
}

std::string ReadDranthDescription(u32 n) {
    const std::string path = WorldHost().AppPath(FormatString("data\\dranth%u.txt", static_cast<unsigned>(n)));
    CFileStream file(path.c_str(), 1);
    std::string text, line;
    if (!file.IsOpen()) return text;
    std::vector<std::string> lines;
    while (file.ReadLine(line)) {
        text += line;
        lines.push_back(line);
    }
    // The game goes on with what it read; a maintainer learns which file to mend.
    const std::string fault = DranthDescriptionFault(lines);
    if (!fault.empty()) LogWarning("Dranth file %s is damaged: %s", path.c_str(), fault.c_str());
    return text;
}
