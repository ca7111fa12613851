/*
 * Keeps the lists of textures, vertex buffers and fonts and runs whole-list operations over them,
 * while render states, transforms and blend presets are handed on to states_. The Register methods
 * add to the lists, and the Destroy methods delete what is listed. Destroying a whole list first
 * moves it into a local vector, so code called back during deletion meets an empty member list,
 * not one being walked.
 */
#include "RenderClass.h"
#include "BasicFont.h"
#include <algorithm>

void CRenderClass::RegisterTexture(ITexture* texture) { textures_.push_back(texture); }

void CRenderClass::RegisterVertexBuffer(IVertexBuffer* buffer) { vertexBuffers_.push_back(buffer); }

void CRenderClass::RegisterFont(IFont* font) { fonts_.push_back(font); }

void CRenderClass::InvalidateAllTextures() {
    for (ITexture* texture : textures_) texture->Invalidate();
}

void CRenderClass::DestroyTexture(ITexture* texture) {
    // The pointer is compared with the list before anything is called through it, so an unlisted
    // one is never dereferenced. It leaves the list before it is deleted, so the list never holds
    // a dead pointer.
    std::vector<ITexture*>::iterator listed = std::find(textures_.begin(), textures_.end(), texture);
    if (listed == textures_.end() || !texture) return;
    textures_.erase(listed);
    texture->Invalidate();
    delete texture;
}

void CRenderClass::DestroyAllTextures() {
    std::vector<ITexture*> textures;
    textures.swap(textures_);
    for (ITexture* texture : textures) {
        if (!texture) continue;
        texture->Invalidate();
        delete texture;
    }
}

void CRenderClass::RestoreRenderStates() { states_.Restore(); }

void CRenderClass::DestroyAllVertexBuffers() {
    std::vector<IVertexBuffer*> buffers;
    buffers.swap(vertexBuffers_);
    for (IVertexBuffer* buffer : buffers) {
        if (!buffer) continue;
        buffer->Invalidate();
        delete buffer;
    }
}

void CRenderClass::InvalidateAllVertexBuffers() {
    for (IVertexBuffer* buffer : vertexBuffers_) buffer->Invalidate();
}

void CRenderClass::RestoreAllVertexBuffers() {
    for (IVertexBuffer* buffer : vertexBuffers_) buffer->Restore();
}

void CRenderClass::RestoreAllFonts() {
    // Fonts reload their letters from their sources after the textures were rebuilt.
    for (IFont* font : fonts_) {
        // Only fonts that are a VBasicFont are reloaded; other IFont classes are passed over.
        if (VBasicFont* own = dynamic_cast<VBasicFont*>(font)) own->Reload();
    }
}

void CRenderClass::DestroyAllFonts() {
    std::vector<IFont*> fonts;
    fonts.swap(fonts_);
    // Deleting a null pointer does nothing, so this loop needs no null test, unlike those that
    // call Invalidate first.
    for (IFont* font : fonts) delete font;
}

// Only takes the buffer off the list: it is neither invalidated nor deleted, and
// DestroyAllVertexBuffers will no longer reach it, so the caller must see to its end.
bool CRenderClass::UnlistVertexBuffer(IVertexBuffer* buffer) {
    std::vector<IVertexBuffer*>::iterator listed = std::find(vertexBuffers_.begin(), vertexBuffers_.end(), buffer);
    if (listed == vertexBuffers_.end()) return false;
    vertexBuffers_.erase(listed);
    return true;
}

RenderViewport* CRenderClass::GetViewport(RenderViewport* out) {
    if (out) *out = viewport_;
    return out;
}

matrix4* CRenderClass::GetTransform(matrix4* out, TransformType type) { return states_.GetTransform(out, type); }

IVertexBuffer* CRenderClass::CloneVertexBuffer(const IVertexBuffer* source) {
    if (!source) return nullptr;
    IVertexBuffer* clone = CreateVertexBuffer(source->GetTriangleCount(), source->GetVertexFormat());
    // A failed creation skips the copy and is returned to the caller as null.
    if (clone) clone->CopyFrom(source);
    return clone;
}

void CRenderClass::SetBlendPreset(BlendPreset preset) { states_.SetBlendPreset(preset); }
