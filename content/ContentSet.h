#pragma once
// The content set the tool generates: the game folder it writes into and the entries of
// the asset project that name what it wrote. Every generator writes its files and adds
// their assets here; the tool writes the asset project once every generator has run, so
// no generator knows another's names.
#include <string>
#include <utility>
#include <vector>

struct ContentAsset {
    std::string group; // the AssetGroup the entry stands in
    std::string type;  // "Image", "ImageSection", "Animation", "Sound", "Font", "Text" or "Mesh"
    std::string name;
    // Attributes after Type and Name, in the order they are written.
    std::vector<std::pair<std::string, std::string>> attributes;
};

class ContentSet {
public:
    explicit ContentSet(std::string gameFolder);

    const std::string& GameFolder() const { return m_gameFolder; }
    // The path of a file of the game folder. Relative names are written with backslashes,
    // as the game names them ("images\\title.tga"); the path uses this system's separator.
    std::string PathOf(const std::string& relative) const;
    // Writes a file of the game folder, creating the folders on its way; false, with a
    // message on stderr, when it cannot be written.
    bool WriteFile(const std::string& relative, const std::vector<unsigned char>& bytes);
    bool MakeFolder(const std::string& relative);

    void AddAsset(ContentAsset asset) { m_assets.push_back(std::move(asset)); }
    const std::vector<ContentAsset>& Assets() const { return m_assets; }

    // A picture for the contact sheet, the one overview of the whole set a person looks
    // at: every image and icon as written, and a render of every mesh.
    struct Picture {
        std::string name;
        int width = 0, height = 0;
        std::vector<unsigned> argb; // width * height pixels, rows top down
    };
    void AddPicture(Picture picture) { m_pictures.push_back(std::move(picture)); }
    const std::vector<Picture>& Pictures() const { return m_pictures; }

private:
    std::string m_gameFolder;
    std::vector<ContentAsset> m_assets;
    std::vector<Picture> m_pictures;
};
