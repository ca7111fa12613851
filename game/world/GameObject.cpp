#include "GameObject.h"

void CGameObject::Render(IRenderer*) {}

void CGameObject::Update(CDranth*, f32 seconds) {
    if (lifetime <= 0) return;
    lifetime -= seconds;
    if (lifetime <= 0) dead = true;
}

CBoundingBox CGameObject::GetWorldBounds() const {
    CBoundingBox bounds = localBounds;
    // Translating the empty box would move its sentinel corners off the largest float.
    if (!bounds.IsEmpty()) bounds.Translate(position_);
    return bounds;
}
