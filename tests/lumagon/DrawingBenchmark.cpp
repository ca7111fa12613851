// Frames per second of a frame of 200 image sections and 40 lines of text drawn through
// the renderer, beside the same quads drawn with bare Direct3D 9 calls on the same device
// in the same run, and their ratio.
//
//   lumagon_drawing_benchmark [FRAMES]
#include "DeviceRenderer.h"

#include "quellax/graphics/ImageData.h"
#include "quellax/graphics/ImageSection.h"
#include "quellax/lumagon/BasicFont.h"
#include "quellax/lumagon/Primitives.h"
#include "quellax/lumagon/win32/DX9Texture.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Both frame functions loop over these counts, so the two sides draw the same amount.
const int kSections = 200;
const int kLines = 40;
// An array and not a pointer, so that sizeof can give its length.
const char kLine[] = "Hull 87%  Shields 64%  Target: Freighter 2.4 km";

// Both sides draw from the same texture and font, so only the way of drawing differs.
struct Scene {
    ITexture* texture;
    CImageSection section;
    IFont* font;
};

// The remainders spread the sections over 0 to 47, so a section 16 wide ends at 63 at most.
// BareFrame repeats these positions and has to change along with them.
void RendererFrame(DeviceRenderer& renderer, const Scene& scene) {
    renderer.BeginScene();
    for (int i = 0; i < kSections; ++i)
        renderer.DrawImageSection((i * 13) % 48, (i * 7) % 48, &scene.section, 0xFFFFFFFF, -1, -1, -1, 0.5f);
    for (int line = 0; line < kLines; ++line) renderer.DrawText(scene.font, 0, line % 60, kLine, 0xFFFFFFFF, 0.5f);
    renderer.EndScene();
    renderer.Present(nullptr, nullptr);
}

// The same quads: one SetTexture, SetFVF and DrawPrimitiveUP each, vertices built inline.
void BareFrame(IDirect3DDevice9* device, const Scene& scene, const std::vector<const FontLetter*>& letters) {
    struct Vertex {
        f32 x, y, z, rhw;
        u32 colour;
        f32 u, v;
    };
    // Direct3D 9 puts pixel centres at whole coordinates, so the shift by half a pixel lines
    // texels up with pixels.
    auto quad = [device](IDirect3DTexture9* texture, f32 x, f32 y, f32 w, f32 h, f32 u0, f32 v0, f32 u1, f32 v1) {
        const Vertex v[4] = {{x - 0.5f, y - 0.5f, 0.5f, 0.9f, 0xFFFFFFFF, u0, v0},
                             {x + w - 0.5f, y - 0.5f, 0.5f, 0.9f, 0xFFFFFFFF, u1, v0},
                             {x - 0.5f, y + h - 0.5f, 0.5f, 0.9f, 0xFFFFFFFF, u0, v1},
                             {x + w - 0.5f, y + h - 0.5f, 0.5f, 0.9f, 0xFFFFFFFF, u1, v1}};
        device->SetTexture(0, texture);
        device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(Vertex));
    };
    const CImageSection& s = scene.section;
    // The cast reaches the Direct3D texture behind the engine's interface, once and outside the
    // loop.
    IDirect3DTexture9* sectionTexture = static_cast<CDX9Texture*>(s.texture)->texture;
    device->BeginScene();
    for (int i = 0; i < kSections; ++i)
        quad(sectionTexture, f32((i * 13) % 48), f32((i * 7) % 48), f32(s.width), f32(s.height), s.leftU, s.topV,
             s.rightU, s.bottomV);
    for (int line = 0; line < kLines; ++line) {
        f32 x = 0;
        for (const FontLetter* letter : letters) {
            // A character without a letter draws nothing but still moves x by the 2 pixels of
            // spacing; a letter 6 wide moves it by 8.
            if (letter) {
                quad(static_cast<CDX9Texture*>(letter->texture)->texture, x, f32(line % 60), f32(letter->width),
                     f32(letter->height), letter->u0, letter->v0, letter->u1, letter->v1);
                x += f32(letter->width);
            }
            x += 2;
        }
    }
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
}

// Keeps the best of three rounds, so a round slowed by warm-up or other programs doesn't count:
// 200 frames in 0.5 s give 400. The result is 0 if no round took measurable time.
template <typename Frame>
double FramesPerSecond(int frames, Frame frame) {
    double best = 0;
    for (int round = 0; round < 3; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) frame();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds > 0 && frames / seconds > best) best = frames / seconds;
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    // Text that isn't a number gives 0 from atoi, which is raised to 1 frame.
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    DeviceRenderer renderer;
    if (!renderer.Opened()) {
        std::printf("no Direct3D 9 device\n");
        return 1;
    }
    Scene scene;
    scene.texture = renderer.CreateTexture(64, 64, PF_A8R8G8B8, 0);
    scene.section = CImageSection(scene.texture, 16, 16, 16, 16);
    scene.font = renderer.CreateDefaultFont();
    if (!scene.texture || !scene.font) {
        std::printf("no texture or no default font\n");
        return 1;
    }
    // Letters are looked up before timing starts, so the bare side doesn't pay for the search.
    // Null results stay in the list to keep the spacing.
    std::vector<const FontLetter*> letters;
    for (const char* c = kLine; *c; ++c) letters.push_back(static_cast<VBasicFont*>(scene.font)->FindLetter(*c));
    // Set once for both sides; the bare frames set no render states and run under these.
    renderer.SetState(kStateDepthTest, kValueOff, 0);
    renderer.SetState(kStateLighting, kValueOff, 0);
    renderer.SetBlendPreset(kBlendAlphaTested);

    const double bare = FramesPerSecond(frames, [&] { BareFrame(renderer.Device(), scene, letters); });
    const double ours = FramesPerSecond(frames, [&] { RendererFrame(renderer, scene); });
    std::printf("frame of %d image sections and %d lines of %d characters\n", kSections, kLines,
                static_cast<int>(sizeof(kLine) - 1));
    std::printf("bare Direct3D 9: %10.1f frames/s\n", bare);
    std::printf("renderer:        %10.1f frames/s\n", ours);
    // A ratio of 2 means the renderer reaches half the bare rate; 0 is printed when its rate
    // couldn't be measured.
    std::printf("ratio (bare / renderer): %.2f\n", ours > 0 ? bare / ours : 0.0);
    return 0;
}
