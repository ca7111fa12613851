/*
 * Declares the plain viewport, material and light records and the abstract vertex buffer
 * interface. The records hold values only and own nothing, so they can be copied freely. All their
 * fields start at zero except the far end of the viewport's depth range.
 */
#pragma once
// TEMPORARY: the shared interface declarations this folder is written
// against, until their own headers are on main. Deleted then.
#include "quellax/core/Types.h"
#include "quellax/graphics/Matrix4.h"
#include "quellax/graphics/Mesh.h"
#include "quellax/graphics/Vector3.h"
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windef.h>
#else
// The signed type matters: failure codes such as 0x80004005 have the top bit set and so come out
// negative.
typedef s32 HRESULT;
#endif

// The default depth range of 0 to 1 is the full one, but the default size is empty, so width and
// height must be filled in before use.
struct RenderViewport {
    u32 x = 0, y = 0, width = 0, height = 0;
    f32 minZ = 0.0f, maxZ = 1.0f;
};

struct RenderMaterial {
    u32 diffuse = 0, ambient = 0, specular = 0, emissive = 0;
    f32 power = 0.0f;
};

// A default light has type 0, which stands for no light, so a type must be set before the other
// fields matter.
struct RenderLight {
    u32 type = 0;
    u32 diffuse = 0, specular = 0, ambient = 0;
    f32 positionX = 0.0f, positionY = 0.0f, positionZ = 0.0f;
    f32 directionX = 0.0f, directionY = 0.0f, directionZ = 0.0f;
    f32 range = 0.0f;
    f32 falloff = 0.0f;
    f32 attenuation0 = 0.0f, attenuation1 = 0.0f, attenuation2 = 0.0f;
    f32 theta = 0.0f;
    f32 phi = 0.0f;
};

class IVertexBuffer {
public:
    // Virtual, so that a buffer can be deleted through a pointer to this interface.
    virtual ~IVertexBuffer() = default;
    virtual bool Create(u32 format) = 0;
    virtual bool Create(int triangles, u32 format) = 0;
    virtual bool CopyFrom(const IVertexBuffer* source) = 0;
    virtual void Invalidate() = 0;
    virtual bool Restore() = 0;
    virtual void FillFromMesh(const CMesh* mesh) = 0;
    virtual void AddVertex(const CVector3* position, f32 rhw, u32 colour, const f32 uv[2]) = 0;
    virtual void AddVertex(const CVector3* position, u32 colour, const f32 uv[2]) = 0;
    virtual bool SetVertex(int index, const CVector3* position, const CVector3* normal, f32 rhw, u32 colour,
                           const f32 uv[2]) = 0;
    virtual int SetVertexFormat(u32 format) = 0;
    virtual int GetVertexCount() const = 0;
    virtual int GetTriangleCount() const = 0;
    virtual u32 GetVertexFormat() const = 0;
    virtual CVector3* GetPosition(CVector3* out, int index) const = 0;
    virtual CVector3* GetNormal(CVector3* out, int index) const = 0;
    virtual f32 GetRHW(int index) const = 0;
    virtual u32 GetColour(int index) const = 0;
    virtual f32* GetTexCoord(f32 uv[2], int index) const = 0;
    virtual void Commit() = 0;
    virtual const void* GetData() const = 0;
};
class IRenderer;
