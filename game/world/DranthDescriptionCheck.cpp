/*
 * Checks the lines from the top down and returns at the first fault, so a later one shows only
 * once the earlier is mended. The number of lines is tested first because the width loop indexes
 * that many without a further test.
 */
#include "DranthDescriptionCheck.h"
#include "WorldTypes.h"
#include "quellax/core/TextHelpers.h"
#include "quellax/core/XML.h"

std::string DranthDescriptionFault(const std::vector<std::string>& lines) {
    const std::size_t rows = static_cast<std::size_t>(kDranthRows), columns = static_cast<std::size_t>(kDranthColumns);
    if (lines.size() < rows)
        return FormatString("the map ends after %u of its %u lines", static_cast<unsigned>(lines.size()),
                            static_cast<unsigned>(rows));
    for (std::size_t row = 0; row < rows; ++row)
        if (lines[row].size() != columns)
            // Counted from 1, as an editor shows the line.
            return FormatString("line %u of the map holds %u characters, not %u", static_cast<unsigned>(row + 1),
                                static_cast<unsigned>(lines[row].size()), static_cast<unsigned>(columns));
    std::string settings;
    // Joined without separators, as ReadDranthDescription joins them, so the XML is judged in the
    // form the game parses.
    for (std::size_t line = rows; line < lines.size(); ++line) settings += lines[line];
    if (settings.find_first_not_of(" \t") == std::string::npos) return "nothing follows the map";
    CXML document;
    if (!document.ParseString(settings.data(), static_cast<u32>(settings.size())))
        return "the settings after the map are not readable XML";
    if (!document.FindElement("Dranth")) return "the settings after the map have no Dranth element";
    return std::string();
}
