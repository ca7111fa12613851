#pragma once
// A vertex buffer with nothing behind it but a name, so that a recording renderer can say
// which asset's buffer was drawn.
#include "quellax/core/IRenderer.h"
#include <string>

class FakeVertexBuffer : public IVertexBuffer {
public:
    explicit FakeVertexBuffer(std::string name_) : name(std::move(name_)) {}

    bool Create(u32) override { return true; }
    bool Create(int, u32) override { return true; }
    bool CopyFrom(const IVertexBuffer*) override { return true; }
    void Invalidate() override {}
    bool Restore() override { return true; }
    void FillFromMesh(const CMesh*) override {}
    void AddVertex(const CVector3*, f32, u32, const f32[2]) override {}
    void AddVertex(const CVector3*, u32, const f32[2]) override {}
    bool SetVertex(int, const CVector3*, const CVector3*, f32, u32, const f32[2]) override { return true; }
    int SetVertexFormat(u32) override { return 0; }
    int GetVertexCount() const override { return 0; }
    int GetTriangleCount() const override { return 0; }
    u32 GetVertexFormat() const override { return 0; }
    CVector3* GetPosition(CVector3* out, int) const override { return out; }
    CVector3* GetNormal(CVector3* out, int) const override { return out; }
    f32 GetRHW(int) const override { return 0.0f; }
    u32 GetColour(int) const override { return 0; }
    f32* GetTexCoord(f32 uv[2], int) const override { return uv; }
    void Commit() override {}
    const void* GetData() const override { return nullptr; }

    std::string name;
};

// A texture that is only a name (its file name) and a size, or nothing at all where the
// code under test only hands it on.
class FakeNamedTexture : public ITexture {
public:
    explicit FakeNamedTexture(const std::string& name = std::string(), u32 w = 0, u32 h = 0) {
        fileName = name;
        width = w;
        height = h;
    }
    bool Invalidate() override { return true; }
};
