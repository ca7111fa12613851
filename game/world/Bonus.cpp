// Bonus items and the monolith: construction and the item's spin.
#include "Bonus.h"
#include "WorldHost.h"

CBonus::CBonus() {
    kind = kKindBonus;
    // The world host must be able to answer before a bonus is constructed.
    localBounds = WorldHost().MeshBounds("Bonus");
    localBounds.Grow(5, 5, 5);
}

void CBonus::Update(CDranth* dranth, f32 seconds) {
    CGameObject::Update(dranth, seconds);
    // Scaled by the elapsed time, so a full turn takes 18 s at any frame rate.
    RotateAboutWorldZ(seconds * 20.0f);
}

const CMesh* CBonus::GetCollisionMesh() const { return WorldHost().FindMesh("Bonus"); }

CMonolith::CMonolith() {
    kind = kKindMonolith;
    localBounds = WorldHost().MeshBounds("Monolith");
}
