#pragma once
// The flexible-vertex-format bits the renderer understands, and where each element of
// a vertex lies.
#include "quellax/core/Types.h"

enum : u32 {
    kVertexPosition = 0x002,    // x, y, z
    kVertexTransformed = 0x004, // x, y, z and the reciprocal w; only without kVertexPosition
    kVertexNormal = 0x010,
    kVertexDiffuse = 0x040,
    kVertexSpecular = 0x080,
    kVertexTexCoord = 0x100, // one pair u, v
};

// Byte offsets of the elements in one vertex, -1 for an absent element.
struct VertexLayout {
    int position = -1;
    int rhw = -1;
    int normal = -1;
    int diffuse = -1;
    int specular = -1;
    int texCoord = -1;
};

// Lays out the elements of format in their fixed order and answers the stride. The
// offsets of elements the format lacks are left as they were in layout.
u32 LayOutVertex(u32 format, VertexLayout& layout);
