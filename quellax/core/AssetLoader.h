#pragma once
// The asset project: every named image, image section, animation, sound, font, text and
// mesh of the game, declared in one XML file.
//
// The loader keeps, per type and name, a copy of the declaring element and a pointer to
// the loaded object. It loads nothing itself: the component responsible for a type walks
// `entries`, reads each element's attributes and stores its object in the entry:
//
//   Image         renderer       "File", "ColorKey", "ForcedFormat", "MipMap%d"
//   ImageSection  renderer       "Image" (an Image entry's name), "X", "Y", "W", "H", "Flags"
//   Font          renderer       "File", "ColorKey", "LoadFlags"
//   Mesh          renderer       "File"
//   Sound         sound plug-in  its own
//   Animation, Text              nobody; their objects stay null
//
// The renderer library walks these maps directly, so both modules build them from these
// definitions and their nodes come from the process-wide global heap.
#include "GlobalHeap.h"
#include "Service.h"
#include "Types.h"
#include "XML.h"
#include <functional>
#include <map>
#include <string>

// The numbers are stored in the tables and used by every component that looks assets up.
enum AssetType : s32 {
    kAssetImage = 1,
    kAssetImageSection = 2,
    kAssetAnimation = 3,
    kAssetSound = 4,
    kAssetFont = 5,
    kAssetText = 6,
    kAssetMesh = 7,
};

// The type whose "Type" text is exactly text ("Image", "ImageSection", ...), or 0.
s32 AssetTypeFromText(const std::string& text);

struct AssetEntry {
    // A copy of the declaring element: name, value and attributes.
    CXMLElement element;
    // The loaded object, owned by the component that stored it; null until then.
    void* object = nullptr;
};

class CAssetLoader : public IService {
public:
    typedef std::map<std::string, AssetEntry, std::less<std::string>,
                     GlobalHeapAllocator<std::pair<const std::string, AssetEntry>>>
        NameMap;
    typedef std::map<s32, NameMap, std::less<s32>, GlobalHeapAllocator<std::pair<const s32, NameMap>>> TypeMap;

    CAssetLoader() = default;
    virtual ~CAssetLoader();
    CAssetLoader(const CAssetLoader&) = delete;
    CAssetLoader& operator=(const CAssetLoader&) = delete;

    // Adds the assets of the project file to the entries; a later declaration of a type
    // and name replaces the earlier one. False when the file cannot be read or holds no
    // "AssetProject" element.
    bool LoadProject(const char* file);
    // The loaded object of type and name, or null.
    void* Find(s32 type, const std::string& name) const;
    // Forgets every entry. Objects still stored are logged, not freed: their owners free
    // them first.
    void ReleaseAll();

    TypeMap entries;
    // Told every lookup of Find, found or not. The program sets none; the tests list
    // through it the names the code asks for, to check them against the game's project.
    std::function<void(s32 type, const std::string& name)> onFind;
};

// The one loader of the process, made on first use and emptied at exit.
CAssetLoader* GetAssetLoader();
