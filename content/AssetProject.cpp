/*
 * Turns a content set's asset list into the project text and writes it into the game folder.
 * AssetProjectText goes over the list once to check each asset and collect the group names, then
 * builds the text group by group. The output text is not touched until the checks have passed, so
 * a refused asset leaves the caller's string as it was and WriteAssetProject stops before it opens
 * a file.
 */
#include "content/AssetProject.h"
#include "content/Generators.h"

#include <cstdio>

namespace {

const char kProjectFile[] = "morvane dranth.assetproject";

// Whether the reader takes value back byte for byte from between double quotes.
bool IsWritableValue(const std::string& value) {
    for (char c : value)
        if (c == '>' || c == '"' || c == '\n' || c == '\r' || c == '\0') return false;
    return true;
}

bool IsWritableName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (c == '>' || c == '<' || c == '"' || c == '=' || c == '/' || c == ' ' || c == '\t' || c == '\n' ||
            c == '\r')
            return false;
    return true;
}

void AppendAttribute(std::string& text, const std::string& key, const std::string& value) {
    text += ' ';
    text += key;
    text += "=\"";
    text += value;
    text += '"';
}

// Group and type may be empty, but the name may not.
bool CheckAsset(const ContentAsset& asset) {
    bool ok = IsWritableValue(asset.group) && IsWritableValue(asset.type) && IsWritableValue(asset.name) &&
              !asset.name.empty();
    for (const auto& attribute : asset.attributes) {
        ok = ok && IsWritableName(attribute.first) && IsWritableValue(attribute.second);
        // MakeAppPath formats the file name: a '%' would be read as a conversion.
        if (attribute.first == "File" && attribute.second.find('%') != std::string::npos) ok = false;
        // The writer puts Type and Name into the tag from the asset's own fields, so an attribute
        // of that name would appear there twice.
        if (attribute.first == "Type" || attribute.first == "Name") ok = false;
    }
    if (!ok)
        std::fprintf(stderr, "content: the asset %s \"%s\" of the group \"%s\" cannot be written to the asset project\n",
                     asset.type.c_str(), asset.name.c_str(), asset.group.c_str());
    return ok;
}

} // namespace

bool AssetProjectText(const std::vector<ContentAsset>& assets, std::string& text) {
    std::vector<std::string> groups;
    bool ok = true;
    for (const ContentAsset& asset : assets) {
        // The call stands before the && so that it still runs after a failure: one run reports
        // each faulty asset, not just the first.
        ok = CheckAsset(asset) && ok;
        bool known = false;
        for (const std::string& group : groups) known = known || group == asset.group;
        if (!known) groups.push_back(asset.group);
    }
    if (!ok) return false;

    text = "<AssetProject>\n";
    for (const std::string& group : groups) {
        text += "<AssetGroup";
        AppendAttribute(text, "Name", group);
        text += ">\n";
        for (const ContentAsset& asset : assets) {
            // Assets of one group need not be neighbours in the list: groups A, B, A give one
            // element for A with two assets, then one for B.
            if (asset.group != group) continue;
            text += "<Asset";
            AppendAttribute(text, "Type", asset.type);
            AppendAttribute(text, "Name", asset.name);
            for (const auto& attribute : asset.attributes) AppendAttribute(text, attribute.first, attribute.second);
            text += "/>\n";
        }
        text += "</AssetGroup>\n";
    }
    text += "</AssetProject>\n";
    return true;
}

bool WriteAssetProject(const ContentSet& set) {
    std::string text;
    if (!AssetProjectText(set.Assets(), text)) return false;
    // The set is const: the project is its last file, written beside what it names.
    ContentSet writer(set.GameFolder());
    return writer.WriteFile(kProjectFile, std::vector<unsigned char>(text.begin(), text.end()));
}
