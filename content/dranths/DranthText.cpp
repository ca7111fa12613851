/*
 * Builds a Dranth's description in memory from its design and its carved map, formatting each tag
 * in a fixed buffer before appending it to the text.
 */
#include "DranthText.h"

#include "game/world/Module.h"

#include <cstdio>

std::string DranthText(const DranthDesign& design, const DranthMap& map) {
    std::string text;
    for (const std::string& line : map.Lines())
        text += line + "\n";
    char buffer[256];
    // The colour is padded to six hex digits, so 0x1E28 comes out as "001E28".
    std::snprintf(buffer, sizeof buffer, "<Dranth Rotation=\"%.1f\" Height=\"%d\" Color=\"%06X\" FogNear=\"%d\">\n",
                  double(design.rotation), design.height, unsigned(design.sky), design.fogNear);
    text += buffer;
    for (const HulkDesign& hulk : design.hulks) {
        // The buffer takes at most 255 characters; a longer tag would be cut off before its
        // closing "/>" and line feed.
        std::snprintf(buffer, sizeof buffer,
                      "<Hulk ID=\"%c\" Type=\"%s\" Origin=\"%s\" Color=\"%s\" OriginColor=\"%s\" Power=\"%d\" "
                      "Efficiency=\"%d\" Value=\"%d\"/>\n",
                      hulk.digit, ModuleTypeName(hulk.type), ModuleOriginName(hulk.origin), ModuleColourName(hulk.colour),
                      ModuleColourName(hulk.originColour),
                      hulk.power, hulk.efficiency, hulk.value);
        text += buffer;
    }
    text += "</Dranth>\n";
    return text;
}
