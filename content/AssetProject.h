#pragma once
// The asset project's text: one AssetProject element holding one AssetGroup per group, in
// the order the groups first appear, each with its assets in the order they were added.
//
// The framework's XML reader ends a tag at the first '>', even inside quotes, decodes no
// entities in attribute values and keeps only the last top-level element; the renderer
// passes every File through a printf format. So every tag is written on one line, values
// are written as raw Latin-1 bytes, and a value holding '>', '"', a line break or (in a
// File) '%' is refused rather than written into a project the game would misread.
#include "content/ContentSet.h"
#include <string>
#include <vector>

// The project text of the assets; false, with the offending asset on stderr, when a name
// or value cannot be written in the reader's dialect.
bool AssetProjectText(const std::vector<ContentAsset>& assets, std::string& text);
