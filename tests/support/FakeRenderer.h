/*
 * Stands in for the renderer so that drawing code runs without a device and a test can read
 * afterwards what was asked for. An override calls Record first, which logs its name and tells
 * whether details are wanted; the drawing calls that keep details then fill typed lists such as
 * sections and rects, and some also write a text to drawn through Note. State that later answers
 * depend on, such as the viewport and the transforms, is stored even with recording off. A test
 * sets the result flags and callbacks before the run and reads or clears the lists after it.
 */
#pragma once
// A renderer that records the names of the operations called on it, in order, and answers
// with harmless defaults. The frame's tests script the few answers that steer it.
//
// Drawing code is checked through `drawn`: the state, transform, texture and drawing calls
// with their arguments, one text each ("SetState 39 0 0", "DrawImageSection Screen.Static
// 5 5 FFFFFFFF -1 -1 -1"). Textures and vertex buffers are named by their file name or by
// FakeVertexBuffer's name. The viewport and the transforms are kept, so GetViewport and
// GetTransform answer what was set last.
#include "FakeVertexBuffer.h"
#include "quellax/core/IRenderer.h"
#include "quellax/graphics/ImageSection.h"
#include <array>
#include <functional>
#include "quellax/graphics/ImageSection.h"
#include "quellax/graphics/Matrix4.h"
#include "quellax/graphics/Vector3.h"
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Owns neither the shared call log nor the textures, fonts and buffers passed to it. Some lists
// hold plain texture pointers, so a texture must outlive a check that follows such a pointer; the
// entries in drawn are finished texts and stay valid on their own.
class FakeRenderer : public IRenderer {
public:
    std::vector<std::string>* calls = nullptr; // shared with other fakes to see one order
    std::vector<std::string> ownCalls;
    // What BeginScene answers; false takes the code under test down the path of a frame that
    // cannot start.
    bool beginSceneResult = true;
    bool createResult = true;
    // Answers for GetWidth and GetHeight. The viewport below has its own 640 x 480, so a test that
    // changes the size here does not change the viewport with it.
    int width = 640, height = 480;
    std::vector<std::string> screenshots;
    std::vector<int> blendPresets;
    std::vector<POINT> sectionPositions;
    struct CreateCall {
        int width, height, depth;
        bool fullscreen;
    };
    std::vector<CreateCall> creates;
    // state, value, stage of every SetState
    std::vector<std::array<u32, 3>> states;
    std::vector<RenderMaterial> materials;
    // Run by a successful Create, as the renderer loads its assets there, and by Destroy
    // and ReleaseAssets, as it lets them go (see FakeAssets.h).
    std::function<void(IEnvironment*)> onCreate;
    // Can run twice, from ReleaseAssets and again from Destroy, so it must cope with having
    // nothing left to release, as FakeAssets::ReleaseRendererAssets does by emptying its list.
    std::function<void()> onRelease;
    std::vector<CImageSection> sectionsDrawn; // copies, as DrawImageSection got them

    // Off for runs of thousands of frames that look at none of the records (the storm):
    // nothing is kept then, not even the call's name, and only what the fake answers and
    // steers by stays (the viewport, the transforms, full screen, the callbacks).
    bool recording = true;
    // Notes the call; answers whether its details are to be kept too.
    bool Record(const char* name) {
        // The name goes to the shared log when calls is set and to ownCalls otherwise, not to
        // both. "BeginScene" is logged as "Renderer.BeginScene", so Only from FakePlugins.h can
        // pick the renderer's calls out of a log shared with "Input." and "Sound." entries.
        if (!recording) return false;
        (calls ? *calls : ownCalls).push_back(std::string("Renderer.") + name);
        return true;
    }

    // The drawing calls with their arguments, in order.
    std::vector<std::string> drawn;
    RenderViewport viewport = {0, 0, 640, 480, 0.0f, 1.0f};
    // One 4 x 4 matrix per TransformType. SetTransform and GetTransform skip types of 5 and up,
    // which would fall outside the array.
    f32 transforms[5][16] = {};
    // Every DrawImageSection3D with its corners and the world transform's translation then.
    struct Quad3D {
        std::string name;
        CVector3 corners[4];
        CVector3 at;
        u32 colour;
    };
    std::vector<Quad3D> quads3D;
    struct Triangle3D {
        CVector3 corners[3];
        u32 colours[3];
    };
    std::vector<Triangle3D> triangles3D;

    FakeRenderer() {
        // Starts as identity: i % 5 is 0 at 0, 5, 10 and 15, the diagonal, so GetTransform gives a
        // usable matrix before the first SetTransform.
        for (auto& transform : transforms)
            for (int i = 0; i < 16; ++i) transform[i] = i % 5 == 0 ? 1.0f : 0.0f;
    }

    // A null texture reads "null" and a null section, further down, reads "none", so a text tells
    // a missing section from a section that has no texture.
    static std::string NameOf(const ITexture* texture) { return texture ? texture->fileName : "null"; }
    static std::string NameOf(const IVertexBuffer* buffer) {
        // The cast gives null both for a null pointer and for a buffer of another class; looking
        // at buffer again below tells "null" from "?".
        const FakeVertexBuffer* named = dynamic_cast<const FakeVertexBuffer*>(buffer);
        return named ? named->name : buffer ? "?" : "null";
    }
    static std::string NameOf(const CImageSection* section) { return section ? NameOf(section->texture) : "none"; }
    static std::string Hex(u32 value) {
        char text[16];
        // Eight upper-case digits with leading zeros, so 0xFF gives "000000FF"; they and the
        // terminating zero fit the 16 bytes.
        std::snprintf(text, sizeof text, "%08X", value);
        return text;
    }
    // Does not look at recording itself: a caller needs a true from Record first, or drawn would
    // grow in a run meant to keep nothing.
    void Note(const std::string& text) { drawn.push_back(text); }
    // The calls in drawn that start with prefix.
    std::vector<std::string> Drawn(const std::string& prefix) const {
        std::vector<std::string> kept;
        // A bare name can match more than one operation: "DrawImageSection" also keeps the
        // "DrawImageSection3D" texts, while the same prefix with a space after it keeps the 2D
        // ones alone. A text shorter than the prefix does not match, and an empty prefix keeps
        // everything.
        for (const std::string& call : drawn)
            if (call.compare(0, prefix.size(), prefix) == 0) kept.push_back(call);
        return kept;
    }

    bool Create(int w, int h, int depth, HWND window, bool fullscreen, IEnvironment* environment) override {
        // Kept before the outcome is decided, so a refused Create is in creates too. The requested
        // size and mode go only there: width, height and the fullscreen member keep what the test
        // gave them.
        if (Record("Create")) creates.push_back(CreateCall{w, h, depth, fullscreen});
        // Runs with recording off as well, since the code under test needs the assets loaded here;
        // a refused Create loads none.
        if (createResult && onCreate) onCreate(environment);
        return createResult;
    }
    bool BeginScene() override { Record("BeginScene"); return beginSceneResult; }
    int GetWidth() override { Record("GetWidth"); return width; }
    int GetHeight() override { Record("GetHeight"); return height; }
    bool SaveScreenshot(const char* file) override {
        if (Record("SaveScreenshot")) screenshots.push_back(file);
        return true;
    }
    void DrawImageSection(int x, int y, const CImageSection* section, u32 colour, int w, int h, int flags,
                          f32 z) override {
        if (!Record("DrawImageSection")) return;
        // sectionPositions, sections and sectionsDrawn grow together, so one index names the same
        // draw in all three. drawn takes other calls too and does not line up with them.
        sectionPositions.push_back(POINT{x, y});
        sections.push_back(DrawnSection{x, y, section ? section->texture : nullptr, colour});
        // A null section is kept as a default CImageSection rather than left out, which keeps the
        // indexes of the three lists equal.
        sectionsDrawn.push_back(section ? *section : CImageSection());
        // Width, height and flags are kept in this text alone, as they were passed; the depth z is
        // in none of the records.
        Note("DrawImageSection " + NameOf(section) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
             Hex(colour) + " " + std::to_string(w) + " " + std::to_string(h) + " " + std::to_string(flags));
    }
    // Every DrawImageSection: place, the section's texture (which names it, see
    // FakeAssets::SectionName) and colour.
    struct DrawnSection {
        int x, y;
        ITexture* texture;
        u32 colour;
    };
    std::vector<DrawnSection> sections;
    void SetBlendPreset(BlendPreset preset) override {
        if (!Record("SetBlendPreset")) return;
        blendPresets.push_back(static_cast<int>(preset));
        Note("SetBlendPreset " + std::to_string(static_cast<int>(preset)));
    }
    // Untextured rectangles (DrawQuad2DFlat and DrawQuad2D), viewports, texture binds and
    // scaled text, for the GUI's drawing tests.
    struct Rect {
        int x, y, width, height;
        u32 colour;
        bool flat; // DrawQuad2DFlat rather than DrawQuad2D
    };
    // Both calls share this list, so their order among each other is kept and flat tells them
    // apart. Only DrawQuad2DFlat writes to drawn as well.
    std::vector<Rect> rects;
    std::vector<RenderViewport> viewports;
    std::vector<ITexture*> boundTextures;
    struct ScaledText {
        int x, y;
        std::string text;
        f32 scale;
    };
    std::vector<ScaledText> scaledTexts;
    IFont defaultFont;
    struct Text {
        int x, y;
        std::string text;
        u32 colour = 0;
    };
    std::vector<Text> texts;
    IFont* CreateDefaultFont() override {
        Record("CreateDefaultFont");
        // The font is a member, so repeated calls give the same pointer; the caller must not
        // delete it or use it after the fake is gone.
        return &defaultFont;
    }
    void DrawText(IFont* font, int x, int y, const std::string& text, u32 colour, f32 z) override {
        if (!Record("DrawText")) return;
        // Font and depth are not kept and nothing goes to drawn, so a test of plain text reads
        // this list.
        texts.push_back(Text{x, y, text, colour});
    }
    bool HandleWindowResize() override { Record("HandleWindowResize"); return true; }
    // A toggle that succeeds flips fullscreen; one that fails leaves it.
    bool fullscreen = true;
    bool toggleSucceeds = true;
    bool ToggleFullscreen() override {
        Record("ToggleFullscreen");
        // Flips with recording off too, because IsFullscreen answers from this member.
        if (toggleSucceeds) fullscreen = !fullscreen;
        return toggleSucceeds;
    }

    void RegisterTexture(ITexture* texture) override { Record("RegisterTexture"); }
    void RegisterVertexBuffer(IVertexBuffer* buffer) override { Record("RegisterVertexBuffer"); }
    void RegisterFont(IFont* font) override { Record("RegisterFont"); }
    void InvalidateAllTextures() override { Record("InvalidateAllTextures"); }
    void DestroyTexture(ITexture* texture) override { Record("DestroyTexture"); }
    void DestroyAllTextures() override { Record("DestroyAllTextures"); }
    void RestoreAllTextures() override { Record("RestoreAllTextures"); }
    void RestoreRenderStates() override { Record("RestoreRenderStates"); }
    void DestroyAllVertexBuffers() override { Record("DestroyAllVertexBuffers"); }
    void InvalidateAllVertexBuffers() override { Record("InvalidateAllVertexBuffers"); }
    void RestoreAllVertexBuffers() override { Record("RestoreAllVertexBuffers"); }
    void RestoreAllFonts() override { Record("RestoreAllFonts"); }
    void DestroyAllFonts() override { Record("DestroyAllFonts"); }
    bool Destroy() override {
        Record("Destroy");
        if (onRelease) onRelease();
        return true;
    }
    void ReleaseAssets() override {
        Record("ReleaseAssets");
        if (onRelease) onRelease();
    }
    bool IsReady() override { Record("IsReady"); return true; }
    // Every SetTransform in order: which transform and the matrix (identity for null).
    struct SetTransformCall {
        TransformType type;
        matrix4 matrix;
    };
    std::vector<SetTransformCall> transformCalls;
    HRESULT SetTransform(TransformType type, const matrix4* matrix) override {
        // The answer is held in a variable because the matrix must be stored either way, and
        // asking Record again below would log the name twice.
        const bool keep = Record("SetTransform");
        // Copies the values, so the caller's matrix may go away after the call. GetTransform and
        // DrawImageSection3D read this copy.
        if (type < 5 && matrix) std::memcpy(transforms[type], matrix->m, sizeof transforms[type]);
        if (!keep) return 0;
        Note("SetTransform " + std::to_string(static_cast<u32>(type)));
        transformCalls.push_back(SetTransformCall{type, matrix ? *matrix : matrix4()});
        return 0;
    }
    // An HRESULT of 0 is S_OK, so code that checks the result here or from Present sees success.
    HRESULT EndScene() override { Record("EndScene"); return 0; }
    HRESULT Present(const RECT* source, const RECT* destination) override { Record("Present"); return 0; }
    bool SetMode(const DisplayMode* mode) override { Record("SetMode"); return true; }
    bool IsFullscreen() override { Record("IsFullscreen"); return fullscreen; }
    void SetFullscreenWindowStyle(HWND window, bool restore) override { Record("SetFullscreenWindowStyle"); }
    bool SetState(RenderState state, u32 value, u32 stage) override {
        if (!Record("SetState")) return true;
        // Kept as numbers here and as a text in drawn: state 7, value 1, stage 0 gives {7, 1, 0}
        // and "SetState 7 1 0".
        states.push_back({u32(state), value, stage});
        Note("SetState " + std::to_string(static_cast<u32>(state)) + " " + std::to_string(value) + " " +
             std::to_string(stage));
        return true;
    }
    bool SetViewport(const RenderViewport* set) override {
        const bool keep = Record("SetViewport");
        // A null pointer leaves the viewport alone and adds nothing to viewports, while the text
        // below is still noted with the values in force. The depth range is not in that text;
        // viewports keeps the whole struct.
        if (set) viewport = *set;
        if (!keep) return true;
        if (set) viewports.push_back(*set);
        Note("SetViewport " + std::to_string(viewport.x) + " " + std::to_string(viewport.y) + " " +
             std::to_string(viewport.width) + " " + std::to_string(viewport.height));
        return true;
    }
    // Answers the viewport set last (the whole 640 x 480 target at first).
    RenderViewport* GetViewport(RenderViewport* out) override {
        Record("GetViewport");
        if (out) *out = viewport;
        return out;
    }
    matrix4* GetTransform(matrix4* out, TransformType type) override {
        if (Record("GetTransform")) Note("GetTransform " + std::to_string(static_cast<u32>(type)));
        // For a type of 5 or more the matrix is handed back as the caller passed it.
        if (out && type < 5) std::memcpy(out->m, transforms[type], sizeof transforms[type]);
        return out;
    }
    void Clear(bool target, bool depth) override { Record("Clear"); }
    bool IsTextureFormatSupported(PixelFormat format) override { Record("IsTextureFormatSupported"); return true; }
    // Creating and loading textures answers null, as do the vertex buffer and font loading calls
    // further down. Code under test must get such objects elsewhere: FakeAssets, run from
    // onCreate, makes its own textures and fonts.
    ITexture* CreateTextureFromImage(const CImageData* image, int mipLevels) override { Record("CreateTextureFromImage"); return nullptr; }
    ITexture* CreateTexture(int width, int height, PixelFormat format, int mipLevels) override { Record("CreateTexture"); return nullptr; }
    ITexture* LoadTexture(const char* file, PixelFormat forcedFormat, u32 colourKey, int mipLevels) override { Record("LoadTexture"); return nullptr; }
    HRESULT SetTexture(int stage, ITexture* texture) override {
        if (!Record("SetTexture")) return 0;
        // Unbinding is kept too: SetTexture(0, nullptr) adds a null entry here and "SetTexture 0
        // null" to drawn.
        boundTextures.push_back(texture);
        Note("SetTexture " + std::to_string(stage) + " " + NameOf(texture));
        return 0;
    }
    bool CopyDataToTexture(ITexture* texture, const CImageData* image, u32 colourKey, int mipLevel) override { Record("CopyDataToTexture"); return true; }
    bool SetLight(int index, const RenderLight* light) override { Record("SetLight"); return true; }
    bool SetMaterial(const RenderMaterial* material) override {
        if (!Record("SetMaterial")) return true;
        // A null material leaves just the call's name. The text below has only the diffuse and
        // ambient colours; the copy here has the other fields.
        if (material) materials.push_back(*material);
        if (material) Note("SetMaterial " + Hex(material->diffuse) + " " + Hex(material->ambient));
        return true;
    }
    IVertexBuffer* CreateVertexBufferFromMesh(const CMesh* mesh, u32 vertexFormat) override { Record("CreateVertexBufferFromMesh"); return nullptr; }
    IVertexBuffer* CloneVertexBuffer(const IVertexBuffer* buffer) override { Record("CloneVertexBuffer"); return nullptr; }
    // This overload and the next log the same name, so the call log does not tell which of them
    // ran.
    IVertexBuffer* CreateVertexBuffer(u32 vertexFormat) override { Record("CreateVertexBuffer"); return nullptr; }
    IVertexBuffer* CreateVertexBuffer(int triangles, u32 vertexFormat) override { Record("CreateVertexBuffer"); return nullptr; }
    void DestroyVertexBuffer(IVertexBuffer* buffer) override { Record("DestroyVertexBuffer"); }
    bool RenderVertexBuffer(IVertexBuffer* buffer, int first, int count) override {
        if (!Record("RenderVertexBuffer")) return true;
        // A buffer named "Hull" drawn with first 0 and count 12 reads "RenderVertexBuffer Hull 0
        // 12". The name is taken now, so the buffer may be gone when the text is checked.
        Note("RenderVertexBuffer " + NameOf(buffer) + " " + std::to_string(first) + " " + std::to_string(count));
        return true;
    }
    bool RenderMesh(const CMesh* mesh) override { Record("RenderMesh"); return true; }
    IFont* LoadFontSquare(const char* file, u32 loadFlags, u32 colourKey) override { Record("LoadFontSquare"); return nullptr; }
    IFont* LoadFont(const char* file, u32 colourKey) override { Record("LoadFont"); return nullptr; }
    // Of the arguments, the place, the text and the horizontal scale are kept; scaleY, the four
    // colours and the depth are not.
    void DrawTextScaled(IFont* font, int x, int y, const std::string& text, f32 scaleX, f32 scaleY, u32 colour1, u32 colour2, u32 colour3, u32 colour4, f32 z) override { if (Record("DrawTextScaled")) scaledTexts.push_back(ScaledText{x, y, text, scaleX}); }
    void DrawText3D(IFont* font, const CVector3* position, const std::string& text, const f32 scale[2], u32 colour) override { Record("DrawText3D"); }
    void ProjectPoint(CVector3* point) override { Record("ProjectPoint"); }
    // Projections the test decides; without them a point stays as it is.
    std::function<void(CVector3&)> project, unproject;
    CVector3* ProjectPointWith(CVector3* point, const RenderViewport* viewport, const matrix4* projection, const matrix4* view, const matrix4* world) override {
        Record("ProjectPointWith");
        // Changes the caller's point in place and ignores the viewport and matrices: a project
        // that adds 100 to x turns (1, 2, 3) into (101, 2, 3). ProjectPoint does not use this
        // callback.
        if (project) project(*point);
        return point;
    }
    CVector3* UnprojectPoint(CVector3* point, const RenderViewport* viewport, const matrix4* projection, const matrix4* view, const matrix4* world) override {
        Record("UnprojectPoint");
        if (unproject) unproject(*point);
        return point;
    }
    void ScreenToRay(int x, int y, CVector3* nearPoint, CVector3* farPoint, f32 nearZ) override { Record("ScreenToRay"); }
    struct Line {
        POINT from, to;
        u32 colour;
    };
    std::vector<Line> lines;

    // Drops every record kept so far (a test that draws thousands of frames would
    // otherwise fill a 32-bit address space); a new record list belongs here too.
    void ForgetRecords() {
        // Clears the fake's own log only: one shared through calls belongs to the test, and other
        // fakes may write to it. The viewport, transforms, callbacks and result flags stay, so
        // drawing can go on right after.
        ownCalls.clear();
        screenshots.clear();
        blendPresets.clear();
        sectionPositions.clear();
        creates.clear();
        states.clear();
        materials.clear();
        sectionsDrawn.clear();
        drawn.clear();
        quads3D.clear();
        triangles3D.clear();
        sections.clear();
        rects.clear();
        viewports.clear();
        boundTextures.clear();
        scaledTexts.clear();
        texts.clear();
        transformCalls.clear();
        lines.clear();
    }
    HRESULT DrawLine2D(const POINT* from, const POINT* to, u32 colour1, u32 colour2, f32 z) override {
        // Copies both ends, so neither pointer may be null while recording is on; only the first
        // of the two colours is kept.
        if (Record("DrawLine2D")) lines.push_back(Line{*from, *to, colour1});
        return 0;
    }
    HRESULT DrawLine3D(const CVector3* from, const CVector3* to, u32 colour1, u32 colour2) override { Record("DrawLine3D"); return 0; }
    void DrawRect2D(const POINT* position, const POINT* size, u32 colour, f32 z) override { Record("DrawRect2D"); }
    void DrawRect3D(const CVector3* position, const f32 size[2], u32 colour) override { Record("DrawRect3D"); }
    void DrawQuadOutline3D(const CVector3* p1, const CVector3* p2, const CVector3* p3, const CVector3* p4, u32 colour) override { Record("DrawQuadOutline3D"); }
    HRESULT DrawTriangle3D(const CVector3* p1, const CVector3* p2, const CVector3* p3, f32 u1, f32 v1, f32 u2, f32 v2, f32 u3, f32 v3, u32 colour1, u32 colour2, u32 colour3) override {
        if (!Record("DrawTriangle3D")) return 0;
        Note("DrawTriangle3D " + Hex(colour1) + " " + Hex(colour2) + " " + Hex(colour3));
        // The corners are copied through the pointers, which must not be null while recording is
        // on. Texture coordinates are not kept, and the text above has only the colours, so a test
        // of positions reads this list.
        triangles3D.push_back(Triangle3D{{*p1, *p2, *p3}, {colour1, colour2, colour3}});
        return 0;
    }
    void DrawTriangle3DFlat(const CVector3* p1, const CVector3* p2, const CVector3* p3, u32 colour1, u32 colour2, u32 colour3) override { Record("DrawTriangle3DFlat"); }
    HRESULT DrawTriangle2D(const POINT* p1, const POINT* p2, const POINT* p3, f32 u1, f32 v1, f32 u2, f32 v2, f32 u3, f32 v3, u32 colour1, u32 colour2, u32 colour3, f32 z) override { Record("DrawTriangle2D"); return 0; }
    void DrawTriangle2DFlat(const POINT* p1, const POINT* p2, const POINT* p3, u32 colour1, u32 colour2, u32 colour3, f32 z) override { Record("DrawTriangle2DFlat"); }
    void DrawQuad2DFlat(int x, int y, int width, int height, u32 colour1, u32 colour2, u32 colour3, u32 colour4, f32 z) override {
        if (!Record("DrawQuad2DFlat")) return;
        // Keeps the first corner's colour only; a gradient shows just in the text noted below.
        rects.push_back(Rect{x, y, width, height, colour1, true});
        // A 10 x 5 quad at the origin in one colour reads "DrawQuad2DFlat 0 0 10 5 FF000000". When
        // another corner differs, the three other colours are all added, so with only the fourth
        // corner white the text goes on with "FF000000 FF000000 FFFFFFFF", and a position in the
        // text stands for a fixed corner.
        std::string text = "DrawQuad2DFlat " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) +
                           " " + std::to_string(height) + " " + Hex(colour1);
        // One colour for all corners is the common case; the others are named when they differ.
        if (colour2 != colour1 || colour3 != colour1 || colour4 != colour1)
            text += " " + Hex(colour2) + " " + Hex(colour3) + " " + Hex(colour4);
        Note(text);
    }
    HRESULT DrawQuad2D(int x, int y, int width, int height, f32 u1, f32 v1, f32 u2, f32 v2, f32 u3, f32 v3, f32 u4, f32 v4, u32 colour1, u32 colour2, u32 colour3, u32 colour4, f32 z) override { if (Record("DrawQuad2D")) rects.push_back(Rect{x, y, width, height, colour1, false}); return 0; }
    // This and the quad calls after it, down to DrawQuad3DFull, leave only their names. A test
    // that needs their arguments needs a new list for them, which ForgetRecords must clear as
    // well.
    HRESULT DrawQuad2DCorners(f32 x1, f32 y1, f32 x2, f32 y2, f32 x3, f32 y3, f32 x4, f32 y4, f32 u1, f32 v1, f32 u2, f32 v2, f32 u3, f32 v3, f32 u4, f32 v4, u32 colour1, u32 colour2, u32 colour3, u32 colour4, f32 z) override { Record("DrawQuad2DCorners"); return 0; }
    HRESULT DrawQuad2DFloat(f32 x, f32 y, f32 width, f32 height, f32 u1, f32 v1, f32 u2, f32 v2, f32 u3, f32 v3, f32 u4, f32 v4, u32 colour1, u32 colour2, u32 colour3, u32 colour4, f32 z) override { Record("DrawQuad2DFloat"); return 0; }
    HRESULT DrawQuad3D(const CVector3* p1, const CVector3* p2, const CVector3* p3, const CVector3* p4, f32 u1, f32 v1, f32 u2, f32 v2, f32 u3, f32 v3, f32 u4, f32 v4, u32 colour1, u32 colour2, u32 colour3, u32 colour4) override { Record("DrawQuad3D"); return 0; }
    void DrawQuad3DAt(const CVector3* position, const f32 size[2], f32 u1, f32 v1, f32 u2, f32 v2, u32 colour1, u32 colour2, u32 colour3, u32 colour4) override { Record("DrawQuad3DAt"); }
    void DrawQuad3DAtFlat(const CVector3* position, const f32 size[2], u32 colour1, u32 colour2, u32 colour3, u32 colour4) override { Record("DrawQuad3DAtFlat"); }
    HRESULT DrawQuad3DNormalized(const CVector3* p1, const CVector3* p2, const CVector3* p3, const CVector3* p4, f32 u1, f32 v1, f32 u2, f32 v2, u32 colour1, u32 colour2, u32 colour3, u32 colour4) override { Record("DrawQuad3DNormalized"); return 0; }
    void DrawQuad3DFull(const CVector3* p1, const CVector3* p2, const CVector3* p3, const CVector3* p4, u32 colour1, u32 colour2, u32 colour3, u32 colour4) override { Record("DrawQuad3DFull"); }
    void DrawImageSection3D(const CVector3* p1, const CVector3* p2, const CVector3* p3, const CVector3* p4, const CImageSection* section, u32 colour1, u32 colour2, u32 colour3, u32 colour4, int flags) override {
        if (!Record("DrawImageSection3D")) return;
        Note("DrawImageSection3D " + NameOf(section) + " " + Hex(colour1) + " " + std::to_string(flags));
        // Elements 12 to 14 are the matrix's translation. They are read at the time of the draw
        // because the next SetTransform overwrites them; the corners are kept as passed, without
        // this offset, and with the initial identity the place is 0, 0, 0.
        const f32* world = transforms[kTransformWorld];
        quads3D.push_back(Quad3D{NameOf(section), {*p1, *p2, *p3, *p4}, CVector3(world[12], world[13], world[14]), colour1});
    }
    void DrawImageSectionEx(int x, int y, const CImageSection* section, u32 colour1, u32 colour2, u32 colour3, u32 colour4, int width, int height, int flags, f32 z) override { Record("DrawImageSectionEx"); }
    void DrawBoxWire(const CVector3* minimum, const CVector3* maximum, u32 colour) override { Record("DrawBoxWire"); }
    void DrawBoundingBoxWire(const CBoundingBox* box, u32 colour) override { Record("DrawBoundingBoxWire"); }
    void DrawBoxSolid(const CVector3* position, const CVector3* size, u32 colour) override { Record("DrawBoxSolid"); }
};

// The text FakeRenderer notes for a section drawn whole at x, y.
inline std::string SectionDrawn(const std::string& name, s32 x, s32 y, u32 colour = 0xFFFFFFFF, int flags = -1) {
    // Must follow the layout that DrawImageSection notes, field by field, or comparisons with
    // drawn fail. SectionDrawn("A", 3, 4, 0xFF, 0) gives "DrawImageSection A 3 4 000000FF -1 -1
    // 0"; the fixed -1 -1 are width and height, so a draw with a size of its own does not match.
    return "DrawImageSection " + name + " " + std::to_string(x) + " " + std::to_string(y) + " " +
           FakeRenderer::Hex(colour) + " -1 -1 " + std::to_string(flags);
}
