/*
 * Gives each element that the format asks for the running byte offset, then moves on by its size.
 * Position, normal and texture coordinates land at 0, 12 and 24, with a stride of 32.
 */
#include "VertexFormat.h"

u32 LayOutVertex(u32 format, VertexLayout& layout) {
    u32 offset = 0;
    if (format & kVertexPosition) {
        layout.position = 0;
        offset = 12;
    } else if (format & kVertexTransformed) {
        layout.position = 0;
        layout.rhw = 12;
        offset = 16;
    }
    if (format & kVertexNormal) {
        layout.normal = static_cast<int>(offset);
        offset += 12;
    }
    if (format & kVertexDiffuse) {
        layout.diffuse = static_cast<int>(offset);
        offset += 4;
    }
    if (format & kVertexSpecular) {
        layout.specular = static_cast<int>(offset);
        offset += 4;
    }
    if (format & kVertexTexCoord) {
        layout.texCoord = static_cast<int>(offset);
        offset += 8;
    }
    return offset;
}
