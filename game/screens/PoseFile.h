#pragma once
// The droid's pose files: XML documents whose "Value" elements, wherever they stand, each
// set one component of one joint ("Desc" = joint path + "." + x, y, z, rot_x, rot_y or
// rot_z; "Value" = the number).
#include "quellax/graphics/TransformNode.h"

// Limits that keep a hostile file from building a tree deep enough to exhaust the stack of
// the tree's recursive copies and blends, or large enough to exhaust memory. The droid has
// eighteen joints at most four deep.
const u32 kMaxPoseJoints = 256;
const u32 kMaxPoseDepth = 16;
const u32 kMaxPosePathLength = 255;

// Reads the file at path into pose; false, with pose unchanged, when the file cannot be
// read as XML. Entries beyond the limits above are skipped with one log line per file.
bool LoadPoseFile(CTransformNode& pose, const char* path);
