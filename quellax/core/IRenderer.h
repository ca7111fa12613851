#pragma once
// The renderer interface: the binary contract between the program and every renderer
// library it loads. The library's GetInterface answers an IRenderer; the program
// registers it as the service "Renderer" and calls it by slot, so the order of the
// operations below is fixed, and so is the layout of every record and object that
// crosses the boundary (both sides build them from this header, with one toolchain).
//
// Colours are u32 ARGB; a point is a POINT; "u, v" pairs are texture coordinates.
// Operations that answer HRESULT pass the device's result code through unchanged.
#include "IFont.h"
#include "Service.h"
#include "Types.h"
#include "WindowTypes.h"
#include <string>

// windows.h maps DrawText to DrawTextA; the renderer's operation keeps its own name.
// Windows code that includes windows.h after this header calls DrawTextA explicitly.
#ifdef DrawText
#undef DrawText
#endif

// The vertex formats of the renderer's vertex buffers and immediate drawing, as Direct3D
// flexible-vertex-format bits. Callers of CreateVertexBuffer and CreateVertexBufferFromMesh
// pass kLitVertex for meshes.
enum VertexFormatCode : u32 {
    kScreenLineVertex = 0x44, // x, y, z, rhw, colour: screen-space lines
    kLineVertex = 0x42,       // x, y, z, colour: 3D lines
    kScreenVertex = 0x144,    // x, y, z, rhw, colour, u, v: screen-space textured triangles
    kLitVertex = 0x152,       // x, y, z, normal, colour, u, v: lit textured 3D triangles and meshes
};

// The flags of the DrawImageSection operations, or -1 for the section's own.
enum SectionFlag : u32 {
    kSectionRotation = 0x03,      // quarter turns; 1 and 3 exchange width and height
    kSectionMirrorU = 0x04,
    kSectionMirrorV = 0x08,
    kSectionCentreX = 0x10,       // x is the centre, not the left edge
    kSectionCentreY = 0x20,       // y is the centre, not the top edge
    kSectionAlignBottom = 0x40,   // y is the bottom edge
    kSectionAlignRight = 0x80,    // x is the right edge
};

// Engine pixel-format codes (defined with the image data).
enum PixelFormat : u32;

class CBoundingBox;
class CImageData;
class CImageSection;
class CMesh;
class CVector3;
class matrix4;
class IRenderer;

// The engine's render states, taken by SetState with a value and a stage.
enum RenderState : u32 {
    kStateDepthTest = 0,
    kStateDepthWrite = 1,
    kStateLighting = 2,
    kStateAlphaBlending = 3,
    kStateAlphaTest = 4,
    kStateSourceBlend = 5,
    kStateDestinationBlend = 6,
    kStateColourOperation = 7,
    kStateColourArgument1 = 8,
    kStateColourArgument2 = 9,
    kStateAlphaOperation = 10,
    kStateAlphaArgument1 = 11,
    kStateAlphaArgument2 = 12,
    kStateCullMode = 13,
    kStateAlphaReference = 14,
    kStateAlphaFunction = 15,
    kStateAmbientColour = 16,
    kStateTextureFactor = 17,
    kStateFillMode = 18,
    kStateShadeMode = 19,
    kStateNormaliseNormals = 20,
    kStateClearColour = 21,
    kStateMinificationFilter = 22,
    kStateMagnificationFilter = 23,
    kStateMipFilter = 24,
    kStateLightSwitch = 25,
    kStateSpecularHighlights = 26,
    kStateDithering = 27,
    kStateTextureAddressU = 28,
    kStateTextureAddressV = 29,
    kStateDiffuseMaterialSource = 30,
    kStateAmbientMaterialSource = 31,
    kStateSpecularMaterialSource = 32,
    kStateEmissiveMaterialSource = 33,
    kStateTextureTransform = 34,
    kStateColourWriteMask = 35,
    kStateFogColour = 36,
    kStateFogStart = 37,
    kStateFogEnd = 38,
    kStateFog = 39,
    kStateFogDensity = 40,
    kStateFogTableMode = 41,
    kStateFogVertexMode = 42,
};

// The values shared by all render states; numeric states take plain numbers instead.
enum RenderStateValue : u32 {
    kValueOn = 0,
    kValueOff = 1,
    kValueOne = 2,
    kValueZero = 3,
    kValueSourceAlpha = 4,
    kValueInverseSourceAlpha = 5,
    kValueCullNone = 6,
    kValueCullCounterClockwise = 7,
    kValueCullClockwise = 8,
    kValueCurrent = 9,
    kValueDiffuse = 10,
    kValueTexture = 11,
    kValueModulate = 12,
    kValueSelectArgument1 = 13,
    kValueSelectArgument2 = 14,
    kValueTextureFactor = 15,
    kValueBlendFactorAlpha = 16,
    kValueGreaterEqual = 17,
    kValueLessEqual = 18,
    kValueEqual = 19,
    kValueGreater = 20,
    kValueNotEqual = 21,
    kValueLess = 22,
    kValueNever = 23,
    kValueAlways = 24,
    kValuePointFilter = 25,
    kValueLinearFilter = 26,
    kValueWrap = 27,
    kValueClamp = 28,
    kValueTwoTexCoords = 29,
    kValueMaterial = 30,
    kValueVertexColour1 = 31,
    kValueVertexColour2 = 32,
    kValueSolid = 33,
    kValueWireframe = 34,
    kValuePoints = 35,
    kValueFlat = 36,
    kValueGouraud = 37,
    kValueFogNone = 38,
    kValueFogExponential = 39,
    kValueFogExponentialSquared = 40,
    kValueFogLinear = 41,
};

enum BlendPreset : u32 {
    kBlendOpaqueTextured = 1,
    kBlendOpaqueVertexColour = 2,
    kBlendAlphaTested = 3,
    kBlendAlphaBlended = 4,
    kBlendAdditive = 5,
    kBlendAlphaTestedBlended = 6,
    kBlendAdditiveByAlpha = 7,
};

// The renderer's stored transforms.
enum TransformType : u32 {
    kTransformWorld = 0,
    kTransformProjection = 1,
    kTransformView = 2,
    kTransformTexture0 = 3,
    kTransformTexture1 = 4,
};

struct RenderViewport {
    u32 x = 0, y = 0, width = 0, height = 0;
    f32 minZ = 0.0f, maxZ = 1.0f;
};

struct RenderMaterial {
    u32 diffuse = 0, ambient = 0, specular = 0, emissive = 0;
    f32 power = 0.0f;
};

enum RenderLightType : u32 {
    kLightNone = 0,
    kLightPoint = 1,
    kLightSpot = 2,
    kLightDirectional = 3,
};

struct RenderLight {
    u32 type = kLightNone;
    u32 diffuse = 0, specular = 0, ambient = 0;
    f32 positionX = 0.0f, positionY = 0.0f, positionZ = 0.0f;
    f32 directionX = 0.0f, directionY = 0.0f, directionZ = 0.0f;
    f32 range = 0.0f;
    f32 falloff = 0.0f;
    f32 attenuation0 = 0.0f, attenuation1 = 0.0f, attenuation2 = 0.0f;
    f32 theta = 0.0f;
    f32 phi = 0.0f;
};

struct DisplayMode {
    u32 width = 0, height = 0;
    u32 format = 0; // a PixelFormat code
};

// A texture the renderer created and lists. Other code reads the fields directly
// (an image section's texture coordinates come from width and height).
class ITexture {
public:
    // Releases the device texture and keeps the object.
    virtual bool Invalidate() = 0;
    virtual ~ITexture() = default;

    u32 format = 0; // PixelFormat code, after any substitution
    std::string fileName; // empty when not loaded from a file
    u32 width = 0, height = 0; // size of the first level (powers of two)
    u32 colourKey = 0; // 0 for none
    IRenderer* owner = nullptr;
};

// Triangles (three vertices each, no index list) in the layout of a flexible vertex format.
// The getters are const: a buffer is copied and cloned from a const source.
class IVertexBuffer {
public:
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
    // Answers the vertex stride in bytes.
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

class IRenderer : public IService {
public:
    // Slots 0 to 3 are the service notifications of IService.
    virtual ~IRenderer() = default;

    // Object lists: the renderer owns everything its factories hand out.
    virtual void RegisterTexture(ITexture* texture) = 0;
    virtual void RegisterVertexBuffer(IVertexBuffer* buffer) = 0;
    virtual void RegisterFont(IFont* font) = 0;
    virtual void InvalidateAllTextures() = 0;
    virtual void DestroyTexture(ITexture* texture) = 0;
    virtual void DestroyAllTextures() = 0;
    virtual void RestoreAllTextures() = 0;
    virtual void RestoreRenderStates() = 0;
    virtual void DestroyAllVertexBuffers() = 0;
    virtual void InvalidateAllVertexBuffers() = 0;
    virtual void RestoreAllVertexBuffers() = 0;
    virtual void RestoreAllFonts() = 0;
    virtual void DestroyAllFonts() = 0;

    // Device and frame.
    virtual bool Create(int width, int height, int depth, HWND window, bool fullscreen, IEnvironment* environment) = 0;
    virtual bool Destroy() = 0;
    virtual void ReleaseAssets() = 0;
    virtual bool HandleWindowResize() = 0;
    virtual bool IsReady() = 0;
    virtual HRESULT SetTransform(TransformType type, const matrix4* matrix) = 0;
    virtual bool BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    virtual HRESULT Present(const RECT* source, const RECT* destination) = 0;
    virtual bool ToggleFullscreen() = 0;
    virtual bool SetMode(const DisplayMode* mode) = 0;
    virtual bool IsFullscreen() = 0;
    virtual void SetFullscreenWindowStyle(HWND window, bool restore) = 0;
    virtual bool SetState(RenderState state, u32 value, u32 stage) = 0;
    virtual bool SetViewport(const RenderViewport* viewport) = 0;
    virtual RenderViewport* GetViewport(RenderViewport* out) = 0;
    virtual matrix4* GetTransform(matrix4* out, TransformType type) = 0;
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    virtual void Clear(bool target, bool depth) = 0;

    // Textures. A forced format or colour key of 0 means none.
    virtual bool IsTextureFormatSupported(PixelFormat format) = 0;
    virtual ITexture* CreateTextureFromImage(const CImageData* image, int mipLevels) = 0;
    virtual ITexture* CreateTexture(int width, int height, PixelFormat format, int mipLevels) = 0;
    virtual ITexture* LoadTexture(const char* file, PixelFormat forcedFormat, u32 colourKey, int mipLevels) = 0;
    virtual HRESULT SetTexture(int stage, ITexture* texture) = 0;
    virtual bool CopyDataToTexture(ITexture* texture, const CImageData* image, u32 colourKey, int mipLevel) = 0;

    virtual bool SetLight(int index, const RenderLight* light) = 0;
    virtual bool SetMaterial(const RenderMaterial* material) = 0;

    // Vertex buffers; vertexFormat is a VertexFormatCode.
    virtual IVertexBuffer* CreateVertexBufferFromMesh(const CMesh* mesh, u32 vertexFormat) = 0;
    virtual IVertexBuffer* CloneVertexBuffer(const IVertexBuffer* buffer) = 0;
    virtual IVertexBuffer* CreateVertexBuffer(u32 vertexFormat) = 0;
    virtual IVertexBuffer* CreateVertexBuffer(int triangles, u32 vertexFormat) = 0;
    virtual void DestroyVertexBuffer(IVertexBuffer* buffer) = 0;
    virtual bool RenderVertexBuffer(IVertexBuffer* buffer, int first, int count) = 0;
    virtual bool RenderMesh(const CMesh* mesh) = 0;

    // Fonts and text.
    virtual IFont* LoadFontSquare(const char* file, u32 loadFlags, u32 colourKey) = 0;
    virtual IFont* LoadFont(const char* file, u32 colourKey) = 0;
    virtual IFont* CreateDefaultFont() = 0;
    virtual void DrawTextScaled(IFont* font, int x, int y, const std::string& text, f32 scaleX, f32 scaleY, u32 colour1,
                                u32 colour2, u32 colour3, u32 colour4, f32 z) = 0;
    virtual void DrawText(IFont* font, int x, int y, const std::string& text, u32 colour, f32 z) = 0;
    virtual void DrawText3D(IFont* font, const CVector3* position, const std::string& text, const f32 scale[2],
                            u32 colour) = 0;

    // Projection between world and screen.
    virtual void ProjectPoint(CVector3* point) = 0;
    virtual CVector3* ProjectPointWith(CVector3* point, const RenderViewport* viewport, const matrix4* projection,
                                       const matrix4* view, const matrix4* world) = 0;
    virtual CVector3* UnprojectPoint(CVector3* point, const RenderViewport* viewport, const matrix4* projection,
                                     const matrix4* view, const matrix4* world) = 0;
    virtual void ScreenToRay(int x, int y, CVector3* nearPoint, CVector3* farPoint, f32 nearZ) = 0;

    // 2D and 3D drawing. z is the screen-space depth (0 nearest). Corner colours and uv pairs
    // go in the order top-left, top-right, bottom-left, bottom-right (the strip order); when
    // colours 2 to 4 of a quad (2 and 3 of a triangle, 2 of a line) are all 0 they take
    // colour 1. Integer 2D positions move by half a pixel (lines +0.5, triangles and quads
    // -0.5) so that texels meet pixels; float ones are drawn as given. "Flat" operations
    // draw with texture coordinates 0; a size[2] is width and height.
    virtual HRESULT DrawLine2D(const POINT* from, const POINT* to, u32 colour1, u32 colour2, f32 z) = 0;
    virtual HRESULT DrawLine3D(const CVector3* from, const CVector3* to, u32 colour1, u32 colour2) = 0;
    virtual void DrawRect2D(const POINT* position, const POINT* size, u32 colour, f32 z) = 0;
    virtual void DrawRect3D(const CVector3* position, const f32 size[2], u32 colour) = 0;
    virtual void DrawQuadOutline3D(const CVector3* p1, const CVector3* p2, const CVector3* p3, const CVector3* p4,
                                   u32 colour) = 0;
    virtual HRESULT DrawTriangle3D(const CVector3* p1, const CVector3* p2, const CVector3* p3, f32 u1, f32 v1, f32 u2,
                                   f32 v2, f32 u3, f32 v3, u32 colour1, u32 colour2, u32 colour3) = 0;
    virtual void DrawTriangle3DFlat(const CVector3* p1, const CVector3* p2, const CVector3* p3, u32 colour1,
                                    u32 colour2, u32 colour3) = 0;
    virtual HRESULT DrawTriangle2D(const POINT* p1, const POINT* p2, const POINT* p3, f32 u1, f32 v1, f32 u2, f32 v2,
                                   f32 u3, f32 v3, u32 colour1, u32 colour2, u32 colour3, f32 z) = 0;
    virtual void DrawTriangle2DFlat(const POINT* p1, const POINT* p2, const POINT* p3, u32 colour1, u32 colour2,
                                    u32 colour3, f32 z) = 0;
    virtual void DrawQuad2DFlat(int x, int y, int width, int height, u32 colour1, u32 colour2, u32 colour3,
                                u32 colour4, f32 z) = 0;
    virtual HRESULT DrawQuad2D(int x, int y, int width, int height, f32 u1, f32 v1, f32 u2, f32 v2, f32 u3, f32 v3,
                               f32 u4, f32 v4, u32 colour1, u32 colour2, u32 colour3, u32 colour4, f32 z) = 0;
    virtual HRESULT DrawQuad2DCorners(f32 x1, f32 y1, f32 x2, f32 y2, f32 x3, f32 y3, f32 x4, f32 y4, f32 u1, f32 v1,
                                      f32 u2, f32 v2, f32 u3, f32 v3, f32 u4, f32 v4, u32 colour1, u32 colour2,
                                      u32 colour3, u32 colour4, f32 z) = 0;
    virtual HRESULT DrawQuad2DFloat(f32 x, f32 y, f32 width, f32 height, f32 u1, f32 v1, f32 u2, f32 v2, f32 u3,
                                    f32 v3, f32 u4, f32 v4, u32 colour1, u32 colour2, u32 colour3, u32 colour4,
                                    f32 z) = 0;
    virtual HRESULT DrawQuad3D(const CVector3* p1, const CVector3* p2, const CVector3* p3, const CVector3* p4, f32 u1,
                               f32 v1, f32 u2, f32 v2, f32 u3, f32 v3, f32 u4, f32 v4, u32 colour1, u32 colour2,
                               u32 colour3, u32 colour4) = 0;
    virtual void DrawQuad3DAt(const CVector3* position, const f32 size[2], f32 u1, f32 v1, f32 u2, f32 v2, u32 colour1,
                              u32 colour2, u32 colour3, u32 colour4) = 0;
    virtual void DrawQuad3DAtFlat(const CVector3* position, const f32 size[2], u32 colour1, u32 colour2, u32 colour3,
                                  u32 colour4) = 0;
    virtual HRESULT DrawQuad3DNormalized(const CVector3* p1, const CVector3* p2, const CVector3* p3,
                                         const CVector3* p4, f32 u1, f32 v1, f32 u2, f32 v2, u32 colour1, u32 colour2,
                                         u32 colour3, u32 colour4) = 0;
    virtual void DrawQuad3DFull(const CVector3* p1, const CVector3* p2, const CVector3* p3, const CVector3* p4,
                                u32 colour1, u32 colour2, u32 colour3, u32 colour4) = 0;
    virtual void DrawImageSection3D(const CVector3* p1, const CVector3* p2, const CVector3* p3, const CVector3* p4,
                                    const CImageSection* section, u32 colour1, u32 colour2, u32 colour3, u32 colour4,
                                    int flags) = 0;
    // A width, height or flags (SectionFlag bits) of -1 means the section's own.
    virtual void DrawImageSectionEx(int x, int y, const CImageSection* section, u32 colour1, u32 colour2, u32 colour3,
                                    u32 colour4, int width, int height, int flags, f32 z) = 0;
    virtual void DrawImageSection(int x, int y, const CImageSection* section, u32 colour, int width, int height,
                                  int flags, f32 z) = 0;
    virtual void DrawBoxWire(const CVector3* minimum, const CVector3* maximum, u32 colour) = 0;
    virtual void DrawBoundingBoxWire(const CBoundingBox* box, u32 colour) = 0;
    virtual void DrawBoxSolid(const CVector3* position, const CVector3* size, u32 colour) = 0;
    virtual void SetBlendPreset(BlendPreset preset) = 0;
    virtual bool SaveScreenshot(const char* file) = 0;
};
