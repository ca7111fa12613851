/*
 * Mirrors the vertices held by the base class in device buffers. Upload makes unfilled chunks
 * sized by the device's limits, Commit copies the vertices into them and Display draws them.
 * Create stops after Upload, while AddVertex and Restore go on to Commit. chunks_ and
 * chunkTriangles_ run in parallel, one entry per chunk, and must change together, since Commit and
 * Display match them by index.
 */
#include "DX9VertexBuffer.h"
#include "DX9RenderClass.h"
#include "quellax/core/Log.h"
#include "quellax/lumagon/VertexChunks.h"
#include <cstring>

CDX9VertexBuffer::CDX9VertexBuffer(CDX9RenderClass& owner) : VBasicVertexBuffer(&owner), renderer_(owner) {}

CDX9VertexBuffer::~CDX9VertexBuffer() { Invalidate(); }

bool CDX9VertexBuffer::Create(int triangles, u32 format) {
    if (!VBasicVertexBuffer::Create(triangles, format)) return false;
    // Set before Upload, which passes both on to the device.
    usage_ = D3DUSAGE_WRITEONLY;
    pool_ = D3DPOOL_DEFAULT;
    return Upload();
}

void CDX9VertexBuffer::AddVertex(const CVector3* position, f32 rhw, u32 colour, const f32 uv[2]) {
    VBasicVertexBuffer::AddVertex(position, rhw, colour, uv);
    // Upload replaces all chunks with unfilled ones, so Commit has to copy every vertex again and
    // not just the new one.
    if (Upload()) Commit();
}

void CDX9VertexBuffer::AddVertex(const CVector3* position, u32 colour, const f32 uv[2]) {
    VBasicVertexBuffer::AddVertex(position, colour, uv);
    if (Upload()) Commit();
}

void CDX9VertexBuffer::ReleaseChunks() {
    for (IDirect3DVertexBuffer9* chunk : chunks_) chunk->Release();
    chunks_.clear();
    chunkTriangles_.clear();
}

bool CDX9VertexBuffer::Upload() {
    IDirect3DDevice9* device = renderer_.Device();
    if (!device) return false;
    D3DCAPS9 caps;
    if (FAILED(device->GetDeviceCaps(&caps))) return false;
    // The loop below appends, so the old chunks must be gone first. A failed caps query returns
    // before this and leaves them in place.
    Invalidate();
    trianglesPerChunk_ = TrianglesPerChunk(caps.MaxPrimitiveCount, caps.MaxVertexIndex, triangleCount_);
    const std::vector<u32> sizes = ChunkSizes(triangleCount_, trianglesPerChunk_);
    // A buffer of zero triangles is no failure: it gets no chunks and the result is true.
    if (triangleCount_ != 0 && sizes.empty()) {
        Log("CD3DViewer::CreateVertexBuffer: the device takes no triangles (%u primitives, vertex index %u)",
            static_cast<unsigned>(caps.MaxPrimitiveCount), static_cast<unsigned>(caps.MaxVertexIndex));
        return false;
    }
    for (u32 triangles : sizes) {
        IDirect3DVertexBuffer9* chunk = nullptr;
        // Three vertices a triangle: 100 triangles with a stride of 24 take 7200 bytes.
        HRESULT result = device->CreateVertexBuffer(triangles * 3u * stride_, usage_, format_, pool_, &chunk, nullptr);
        if (FAILED(result) || !chunk) {
            Log("CD3DViewer::CreateVertexBuffer: CreateVertexBuffer failed");
            // All or nothing: the chunks made so far are released too, so chunks_ does not end up
            // covering only part of the vertices.
            ReleaseChunks();
            return false;
        }
        chunks_.push_back(chunk);
        chunkTriangles_.push_back(triangles);
    }
    return true;
}

void CDX9VertexBuffer::Commit() {
    const u8* source = static_cast<const u8*>(GetData());
    for (std::size_t i = 0; i < chunks_.size(); ++i) {
        const u32 bytes = chunkTriangles_[i] * 3u * stride_;
        void* target = nullptr;
        HRESULT result = chunks_[i]->Lock(0, 0, &target, 0);
        if (FAILED(result) || !target) {
            // That chunk keeps what it had; the others are still filled.
            Log("CDX9VertexBuffer::Commit Lock failed %x", static_cast<unsigned>(result));
        } else {
            std::memcpy(target, source, bytes);
            chunks_[i]->Unlock();
        }
        // Moves on after a failed lock as well, so that the next chunk still gets its own
        // vertices.
        source += bytes;
    }
}

void CDX9VertexBuffer::Invalidate() {
    if (chunks_.empty()) return;
    // The device holds on to a buffer bound as a stream source; let go of it, so that
    // the chunk is really freed before a device reset.
    if (IDirect3DDevice9* device = renderer_.Device()) device->SetStreamSource(0, nullptr, 0, 0);
    ReleaseChunks();
}

bool CDX9VertexBuffer::Restore() {
    if (!renderer_.Device()) return false;
    // Upload releases the chunks too, but not if its caps query fails; here they are let go in
    // either case.
    Invalidate();
    if (!Upload()) return false;
    Commit();
    return true;
}

bool CDX9VertexBuffer::Display(int first, int count) {
    IDirect3DDevice9* device = renderer_.Device();
    if (!device) return false;
    if (FAILED(device->SetFVF(format_))) Log("SetVertexShader failed");
    if (first < 0 || count < 0) {
        Log("CDX9VertexBuffer::Display bad range (first %d, count %d)", first, count);
        // A bad range is logged and still returns true, as does a failed draw below; false means
        // only that there is no device.
        return true;
    }
    for (const ChunkDraw& draw : PlanDraws(chunkTriangles_, static_cast<u32>(first), static_cast<u32>(count))) {
        // Each chunk is bound from its start, so draw.firstVertex counts within the chunk and not
        // within the whole buffer.
        HRESULT result = device->SetStreamSource(0, chunks_[draw.chunk], 0, stride_);
        if (SUCCEEDED(result)) result = device->DrawPrimitive(primitiveType_, draw.firstVertex, draw.triangles);
        if (FAILED(result)) Log("Display failed %x", static_cast<unsigned>(result));
    }
    return true;
}
