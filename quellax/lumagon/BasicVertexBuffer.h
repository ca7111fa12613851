#pragma once
// The device-free part of a vertex buffer: the vertices in system memory, in the layout
// of their vertex format, three to a triangle. A device buffer derives from it and adds
// the copy on the device (Invalidate, Restore, Commit).
#include "quellax/core/IRenderer.h"
#include "quellax/graphics/Mesh.h"
#include "quellax/graphics/Vector3.h"
#include "VertexFormat.h"
#include "quellax/core/Types.h"
#include <memory>

class VBasicVertexBuffer : public IVertexBuffer {
public:
    explicit VBasicVertexBuffer(IRenderer* owner) : owner_(owner) {}

    // Room for triangles (zero-filled) in format; a format of 0 is the buffer's own.
    // Create(format) is Create(0, format).
    bool Create(u32 format) override;
    bool Create(int triangles, u32 format) override;
    // A copy of source's format, counts and vertex bytes, then Restore. A null source
    // leaves this buffer empty and answers false.
    bool CopyFrom(const IVertexBuffer* source) override;
    // Sets every vertex of the mesh's triangles in order, then Commit. A corner whose
    // vertex index lies outside the mesh is logged and left as it is.
    void FillFromMesh(const CMesh* mesh) override;
    // Appends one vertex (nothing happens while the buffer has no format): the elements
    // the format has and the call names are written, the rest are zero.
    void AddVertex(const CVector3* position, f32 rhw, u32 colour, const f32 uv[2]) override;
    void AddVertex(const CVector3* position, u32 colour, const f32 uv[2]) override;
    bool SetVertex(int index, const CVector3* position, const CVector3* normal, f32 rhw, u32 colour,
                   const f32 uv[2]) override;
    // Lays out format (0: the buffer's own) and answers its stride; the buffer's format
    // and stride change only through Create and CopyFrom.
    int SetVertexFormat(u32 format) override;

    int GetVertexCount() const override { return static_cast<int>(vertexCount_); }
    int GetTriangleCount() const override { return static_cast<int>(triangleCount_); }
    u32 GetVertexFormat() const override { return format_; }
    // Elements of vertices outside the buffer, or absent from its format, read as zero.
    CVector3* GetPosition(CVector3* out, int index) const override;
    CVector3* GetNormal(CVector3* out, int index) const override;
    f32 GetRHW(int index) const override;
    u32 GetColour(int index) const override;
    f32* GetTexCoord(f32 uv[2], int index) const override;
    const void* GetData() const override { return vertices_.get(); }

    u32 GetStride() const { return stride_; }
    u32 GetTotalBytes() const { return totalBytes_; }
    const VertexLayout& GetLayout() const { return layout_; }

protected:
    IRenderer* owner_;
    u32 format_ = 0;
    VertexLayout layout_;
    u32 totalBytes_ = 0;
    u32 stride_ = 0;
    u32 vertexCount_ = 0;
    u32 triangleCount_ = 0;
    std::unique_ptr<u8[]> vertices_;

private:
    // Sizes the buffer for triangles in format, zero-filled; false when out of memory
    // (the buffer is then empty).
    bool Allocate(u32 triangles, u32 format);
    void Clear();
    // The bytes of one element of vertex index, or null when the vertex is outside the
    // buffer, the format lacks the element or the element would not fit in the vertex.
    u8* Element(u32 index, u32 formatBit, int offset, u32 size) const;
    void AppendVertex(const CVector3* position, const f32* rhw, u32 colour, const f32 uv[2]);
};
