// Drawing bonus items and the monolith.
#include "Bonus.h"
#include "WorldHost.h"
#include "quellax/core/IRenderer.h"
#include "quellax/core/ISound.h"

namespace {

void DrawMesh(IRenderer* renderer, const std::string& texture, const std::string& mesh) {
    renderer->SetTexture(0, WorldHost().Image(texture));
    if (IVertexBuffer* buffer = WorldHost().MeshBuffer(mesh)) renderer->RenderVertexBuffer(buffer, 0, 0);
}

} // namespace

void CBonus::Render(IRenderer* renderer) { DrawMesh(renderer, "Bonus", "Bonus"); }

// The monolith's face follows the title music.
void CMonolith::Render(IRenderer* renderer) {
    IMusic* music = WorldHost().Music();
    DrawMesh(renderer, music && music->IsPlaying() ? "Hulk.3" : "Hulk.5", "Monolith");
}
