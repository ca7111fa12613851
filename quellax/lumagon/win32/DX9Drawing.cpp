// Textures, bitmap fonts and text, projection, 2D and 3D drawing, screenshots and the
// renderer-owned assets of the Direct3D 9 renderer.
//
// Not built yet: until it is, each of these operations logs which operation was asked
// for and answers failure (no object, false, an invalid-call result, or the point given)
// without touching the device.
#include "DX9RenderClass.h"
#include "quellax/core/Log.h"

namespace {

void LogMissing(const char* operation) { LogError("CDX9RenderClass::%s is not available yet", operation); }

} // namespace

void CDX9RenderClass::ReleaseAssets() {
    // The renderer stores no asset holders yet, so there is nothing to release.
}

bool CDX9RenderClass::SaveScreenshot(const char* file) {
    LogMissing("SaveScreenshot");
    return false;
}

void CDX9RenderClass::LoadAssets() {
    // Nothing loads assets yet: the renderer stores no holders.
}

bool CDX9RenderClass::WriteScreenshot(const char* file) {
    LogMissing("WriteScreenshot");
    return false;
}

bool CDX9RenderClass::IsTextureFormatSupported(PixelFormat format) {
    LogMissing("IsTextureFormatSupported");
    return false;
}

ITexture* CDX9RenderClass::CreateTextureFromImage(const CImageData* image, int mipLevels) {
    LogMissing("CreateTextureFromImage");
    return nullptr;
}

ITexture* CDX9RenderClass::CreateTexture(int width, int height, PixelFormat format, int mipLevels) {
    LogMissing("CreateTexture");
    return nullptr;
}

ITexture* CDX9RenderClass::LoadTexture(const char* file, PixelFormat forcedFormat, u32 colourKey, int mipLevels) {
    LogMissing("LoadTexture");
    return nullptr;
}

HRESULT CDX9RenderClass::SetTexture(int stage, ITexture* texture) {
    LogMissing("SetTexture");
    return D3DERR_INVALIDCALL;
}

bool CDX9RenderClass::CopyDataToTexture(ITexture* texture, const CImageData* image, u32 colourKey, int mipLevel) {
    LogMissing("CopyDataToTexture");
    return false;
}

IFont* CDX9RenderClass::LoadFontSquare(const char* file, u32 loadFlags, u32 colourKey) {
    LogMissing("LoadFontSquare");
    return nullptr;
}

IFont* CDX9RenderClass::LoadFont(const char* file, u32 colourKey) {
    LogMissing("LoadFont");
    return nullptr;
}

IFont* CDX9RenderClass::CreateDefaultFont() {
    LogMissing("CreateDefaultFont");
    return nullptr;
}

void CDX9RenderClass::DrawTextScaled(IFont* font, int x, int y, const std::string& text, f32 scaleX, f32 scaleY, u32 colour1, u32 colour2, u32 colour3, u32 colour4, f32 z) {
    LogMissing("DrawTextScaled");
}

void CDX9RenderClass::DrawText(IFont* font, int x, int y, const std::string& text, u32 colour, f32 z) {
    LogMissing("DrawText");
}

void CDX9RenderClass::DrawText3D(IFont* font, const CVector3* position, const std::string& text, const f32 scale[2], u32 colour) {
    LogMissing("DrawText3D");
}

void CDX9RenderClass::ProjectPoint(CVector3* point) {
    LogMissing("ProjectPoint");
}

CVector3* CDX9RenderClass::ProjectPointWith(CVector3* point, const RenderViewport* viewport, const matrix4* projection, const matrix4* view, const matrix4* world) {
    LogMissing("ProjectPointWith");
    return point;
}

CVector3* CDX9RenderClass::UnprojectPoint(CVector3* point, const RenderViewport* viewport, const matrix4* projection, const matrix4* view, const matrix4* world) {
    LogMissing("UnprojectPoint");
    return point;
}

void CDX9RenderClass::ScreenToRay(int x, int y, CVector3* nearPoint, CVector3* farPoint, f32 nearZ) {
    LogMissing("ScreenToRay");
}

HRESULT CDX9RenderClass::DrawLine2D(const POINT* from, const POINT* to, u32 colour1, u32 colour2, f32 z) {
    LogMissing("DrawLine2D");
    return D3DERR_INVALIDCALL;
}

HRESULT CDX9RenderClass::DrawLine3D(const CVector3* from, const CVector3* to, u32 colour1, u32 colour2) {
    LogMissing("DrawLine3D");
    return D3DERR_INVALIDCALL;
}

void CDX9RenderClass::DrawRect2D(const POINT* position, const POINT* size, u32 colour, f32 z) {
    LogMissing("DrawRect2D");
}

void CDX9RenderClass::DrawRect3D(const CVector3* position, const f32 size[2], u32 colour) {
    LogMissing("DrawRect3D");
}

void CDX9RenderClass::DrawQuadOutline3D(const CVector3* p1, const CVector3* p2, const CVector3* p3, const CVector3* p4, u32 colour) {
    LogMissing("DrawQuadOutline3D");
}

HRESULT CDX9RenderClass::DrawTriangle3D(const CVector3* p1, const CVector3* p2, const CVector3* p3, f32 u1, f32 v1, f32 u2, f32 v2, f32 u3, f32 v3, u32 colour1, u32 colour2, u32 colour3) {
    LogMissing("DrawTriangle3D");
    return D3DERR_INVALIDCALL;
}

void CDX9RenderClass::DrawTriangle3DFlat(const CVector3* p1, const CVector3* p2, const CVector3* p3, u32 colour1, u32 colour2, u32 colour3) {
    LogMissing("DrawTriangle3DFlat");
}

HRESULT CDX9RenderClass::DrawTriangle2D(const POINT* p1, const POINT* p2, const POINT* p3, f32 u1, f32 v1, f32 u2, f32 v2, f32 u3, f32 v3, u32 colour1, u32 colour2, u32 colour3, f32 z) {
    LogMissing("DrawTriangle2D");
    return D3DERR_INVALIDCALL;
}

void CDX9RenderClass::DrawTriangle2DFlat(const POINT* p1, const POINT* p2, const POINT* p3, u32 colour1, u32 colour2, u32 colour3, f32 z) {
    LogMissing("DrawTriangle2DFlat");
}

void CDX9RenderClass::DrawQuad2DFlat(int x, int y, int width, int height, u32 colour1, u32 colour2, u32 colour3, u32 colour4, f32 z) {
    LogMissing("DrawQuad2DFlat");
}

HRESULT CDX9RenderClass::DrawQuad2D(int x, int y, int width, int height, f32 u1, f32 v1, f32 u2, f32 v2, f32 u3, f32 v3, f32 u4, f32 v4, u32 colour1, u32 colour2, u32 colour3, u32 colour4, f32 z) {
    LogMissing("DrawQuad2D");
    return D3DERR_INVALIDCALL;
}

HRESULT CDX9RenderClass::DrawQuad2DCorners(f32 x1, f32 y1, f32 x2, f32 y2, f32 x3, f32 y3, f32 x4, f32 y4, f32 u1, f32 v1, f32 u2, f32 v2, f32 u3, f32 v3, f32 u4, f32 v4, u32 colour1, u32 colour2, u32 colour3, u32 colour4, f32 z) {
    LogMissing("DrawQuad2DCorners");
    return D3DERR_INVALIDCALL;
}

HRESULT CDX9RenderClass::DrawQuad2DFloat(f32 x, f32 y, f32 width, f32 height, f32 u1, f32 v1, f32 u2, f32 v2, f32 u3, f32 v3, f32 u4, f32 v4, u32 colour1, u32 colour2, u32 colour3, u32 colour4, f32 z) {
    LogMissing("DrawQuad2DFloat");
    return D3DERR_INVALIDCALL;
}

HRESULT CDX9RenderClass::DrawQuad3D(const CVector3* p1, const CVector3* p2, const CVector3* p3, const CVector3* p4, f32 u1, f32 v1, f32 u2, f32 v2, f32 u3, f32 v3, f32 u4, f32 v4, u32 colour1, u32 colour2, u32 colour3, u32 colour4) {
    LogMissing("DrawQuad3D");
    return D3DERR_INVALIDCALL;
}

void CDX9RenderClass::DrawQuad3DAt(const CVector3* position, const f32 size[2], f32 u1, f32 v1, f32 u2, f32 v2, u32 colour1, u32 colour2, u32 colour3, u32 colour4) {
    LogMissing("DrawQuad3DAt");
}

void CDX9RenderClass::DrawQuad3DAtFlat(const CVector3* position, const f32 size[2], u32 colour1, u32 colour2, u32 colour3, u32 colour4) {
    LogMissing("DrawQuad3DAtFlat");
}

HRESULT CDX9RenderClass::DrawQuad3DNormalized(const CVector3* p1, const CVector3* p2, const CVector3* p3, const CVector3* p4, f32 u1, f32 v1, f32 u2, f32 v2, u32 colour1, u32 colour2, u32 colour3, u32 colour4) {
    LogMissing("DrawQuad3DNormalized");
    return D3DERR_INVALIDCALL;
}

void CDX9RenderClass::DrawQuad3DFull(const CVector3* p1, const CVector3* p2, const CVector3* p3, const CVector3* p4, u32 colour1, u32 colour2, u32 colour3, u32 colour4) {
    LogMissing("DrawQuad3DFull");
}

void CDX9RenderClass::DrawImageSection3D(const CVector3* p1, const CVector3* p2, const CVector3* p3, const CVector3* p4, const CImageSection* section, u32 colour1, u32 colour2, u32 colour3, u32 colour4, int flags) {
    LogMissing("DrawImageSection3D");
}

void CDX9RenderClass::DrawImageSectionEx(int x, int y, const CImageSection* section, u32 colour1, u32 colour2, u32 colour3, u32 colour4, int width, int height, int flags, f32 z) {
    LogMissing("DrawImageSectionEx");
}

void CDX9RenderClass::DrawImageSection(int x, int y, const CImageSection* section, u32 colour, int width, int height, int flags, f32 z) {
    LogMissing("DrawImageSection");
}

void CDX9RenderClass::DrawBoxWire(const CVector3* minimum, const CVector3* maximum, u32 colour) {
    LogMissing("DrawBoxWire");
}

void CDX9RenderClass::DrawBoundingBoxWire(const CBoundingBox* box, u32 colour) {
    LogMissing("DrawBoundingBoxWire");
}

void CDX9RenderClass::DrawBoxSolid(const CVector3* position, const CVector3* size, u32 colour) {
    LogMissing("DrawBoxSolid");
}
