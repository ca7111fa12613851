#pragma once
// The generators of the content tool. Each writes its files into the content set and adds
// the assets that name them; each answers false, with a message on stderr, when it cannot.
#include "content/ContentSet.h"

bool GenerateImages(ContentSet& set);  // pictures, icons, GUI skins, cockpit panel and screens
bool GenerateFont(ContentSet& set);    // "Font.Text"
bool GenerateSounds(ContentSet& set);  // the sound effects
bool GenerateMusic(ContentSet& set);   // the title music
bool GenerateMeshes(ContentSet& set);  // meshes and the textures they are mapped with
bool GenerateDranths(ContentSet& set); // the Dranth description files
bool GeneratePoses(ContentSet& set);   // the droid's pose files

// Writes "morvane dranth.assetproject" naming every asset the generators added.
bool WriteAssetProject(const ContentSet& set);
