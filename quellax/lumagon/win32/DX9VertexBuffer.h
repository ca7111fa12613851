#pragma once
// A vertex buffer on a Direct3D 9 device: the vertices stay in system memory and are
// copied into device buffers (chunks) no larger than the device allows, write-only in
// the default pool, so that they are rebuilt from the copy after every device reset.
#include "Direct3D.h"
#include "quellax/lumagon/BasicVertexBuffer.h"
#include <vector>

class CDX9RenderClass;

class CDX9VertexBuffer : public VBasicVertexBuffer {
public:
    explicit CDX9VertexBuffer(CDX9RenderClass& owner);
    ~CDX9VertexBuffer() override;
    CDX9VertexBuffer(const CDX9VertexBuffer&) = delete;
    CDX9VertexBuffer& operator=(const CDX9VertexBuffer&) = delete;

    // Makes the chunks, not yet filled.
    bool Create(int triangles, u32 format) override;
    using VBasicVertexBuffer::Create;
    // Each added vertex is copied to the device at once.
    void AddVertex(const CVector3* position, f32 rhw, u32 colour, const f32 uv[2]) override;
    void AddVertex(const CVector3* position, u32 colour, const f32 uv[2]) override;
    // Releases the chunks; the vertices stay.
    void Invalidate() override;
    // Makes and fills the chunks again.
    bool Restore() override;
    // Copies the vertices into the chunks.
    void Commit() override;

    // Draws count triangles (0: all) from vertex first as triangle lists, chunk by chunk.
    bool Display(int first, int count);

    const std::vector<u32>& ChunkTriangles() const { return chunkTriangles_; }

private:
    bool Upload();
    void ReleaseChunks();

    CDX9RenderClass& renderer_;
    std::vector<IDirect3DVertexBuffer9*> chunks_;
    std::vector<u32> chunkTriangles_;
    D3DPRIMITIVETYPE primitiveType_ = D3DPT_TRIANGLELIST;
    u32 trianglesPerChunk_ = 0;
    DWORD usage_ = 0;
    D3DPOOL pool_ = D3DPOOL_DEFAULT;
};
