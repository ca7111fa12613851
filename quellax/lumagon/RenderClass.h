#pragma once
// The generic renderer layer: the bookkeeping every renderer shares on top of its
// device-specific operations. It owns the lists of the textures, vertex buffers and fonts
// the renderer hands out, the render-state cache with the stored transforms, material
// and lights, the stored viewport and the display-mode list.
#include "RenderStates.h"
#include "quellax/core/IRenderer.h"
#include <vector>

class CRenderClass : public IRenderer {
public:
    CRenderClass() = default;
    CRenderClass(const CRenderClass&) = delete;
    CRenderClass& operator=(const CRenderClass&) = delete;
    // Frees the lists' nodes only: the objects in them are destroyed by the device
    // teardown before.
    ~CRenderClass() override = default;

    void RegisterTexture(ITexture* texture) override;
    void RegisterVertexBuffer(IVertexBuffer* buffer) override;
    void RegisterFont(IFont* font) override;
    void InvalidateAllTextures() override;
    // An unlisted pointer is ignored.
    void DestroyTexture(ITexture* texture) override;
    void DestroyAllTextures() override;
    void RestoreAllTextures() override {}
    void RestoreRenderStates() override;
    void DestroyAllVertexBuffers() override;
    void InvalidateAllVertexBuffers() override;
    void RestoreAllVertexBuffers() override;
    void RestoreAllFonts() override;
    void DestroyAllFonts() override;

    RenderViewport* GetViewport(RenderViewport* out) override;
    matrix4* GetTransform(matrix4* out, TransformType type) override;
    IVertexBuffer* CloneVertexBuffer(const IVertexBuffer* source) override;
    void SetBlendPreset(BlendPreset preset) override;

    const std::vector<ITexture*>& Textures() const { return textures_; }
    const std::vector<IVertexBuffer*>& VertexBuffers() const { return vertexBuffers_; }
    const std::vector<IFont*>& Fonts() const { return fonts_; }
    const CRenderStates& States() const { return states_; }

protected:
    // Removes buffer from the vertex-buffer list; false when it was not listed.
    bool UnlistVertexBuffer(IVertexBuffer* buffer);

    // The environment given to Create, where the renderer finds the asset loader and
    // the image loader; null until then. (IService::environment is the registration's.)
    IEnvironment* environment_ = nullptr;
    CRenderStates states_;
    // (0, 0, back-buffer width, back-buffer height, 0, 1) once a device exists.
    RenderViewport viewport_;
    std::vector<ITexture*> textures_;
    std::vector<IVertexBuffer*> vertexBuffers_;
    std::vector<IFont*> fonts_;
    std::vector<DisplayMode> displayModes_;
    HWND window_ = nullptr;
};
