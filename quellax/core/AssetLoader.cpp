/*
 * Builds the table of declared assets from the project XML and answers lookups in it by type and
 * name. LoadProject only creates entries with a null object; the components fill the objects in
 * later, and Find returns them. The owners must free their objects and null the pointers before
 * ReleaseAll, which the destructor also calls.
 */
#include "AssetLoader.h"
#include "Log.h"

s32 AssetTypeFromText(const std::string& text) {
    // The order follows AssetType from kAssetImage on: "Font" has index 4 and gives 1 + 4 = 5.
    static const char* const kTypeTexts[] = {"Image", "ImageSection", "Animation", "Sound", "Font", "Text", "Mesh"};
    for (s32 i = 0; i < static_cast<s32>(sizeof(kTypeTexts) / sizeof(kTypeTexts[0])); ++i)
        if (text == kTypeTexts[i]) return kAssetImage + i;
    return 0;
}

CAssetLoader* GetAssetLoader() {
    static CAssetLoader loader;
    return &loader;
}

CAssetLoader::~CAssetLoader() { ReleaseAll(); }

bool CAssetLoader::LoadProject(const char* file) {
    CXML document(false);
    if (!document.Load(file)) return false;
    CXMLElement* project = document.FindElement("AssetProject");
    // Both failures return before the entries are touched, so earlier projects stay loaded.
    if (!project) return false;

    for (const auto& group : project->GetChildren()) {
        if (group->GetName() != "AssetGroup") continue;
        for (const auto& asset : group->GetChildren()) {
            const s32 type = AssetTypeFromText(asset->GetAttribute("Type"));
            if (type == 0) continue;
            AssetEntry& entry = entries[type][asset->GetAttribute("Name")];
            // A copy, because the document and its elements end with this function.
            entry.element = *asset;
            entry.object = nullptr;
        }
    }
    return true;
}

void* CAssetLoader::Find(s32 type, const std::string& name) const {
    if (onFind) onFind(type, name);
    // Uses find rather than [], so asking for an unknown name adds no entry. Null can mean either
    // an undeclared asset or one not loaded yet.
    auto names = entries.find(type);
    if (names == entries.end()) return nullptr;
    auto entry = names->second.find(name);
    return entry == names->second.end() ? nullptr : entry->second.object;
}

void CAssetLoader::ReleaseAll() {
    for (const auto& names : entries)
        for (const auto& entry : names.second)
            if (entry.second.object) LogError("Asset %s is still allocated!", entry.first.c_str());
    entries.clear();
}
