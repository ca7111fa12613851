// The Dranth's step: object updates, laser hits, bonus pickups and removal of the dead.
#include "Dranth.h"
#include "Explosion.h"
#include "GameObject.h"

void CDranth::Update(f32) {}

bool CDranth::CheckLaserHits(CGameObject*) { return false; }

void CDranth::OnLaserHitObject(CGameObject*, CGameObject*, const CVector3&) {}

CExplosion* CDranth::AddExplosion(const CVector3&, const CVector3&, u32, u32) { return nullptr; }

void CDranth::OnCollision(CGameObject*, CGameObject*) {}
