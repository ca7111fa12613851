#pragma once
// The base of every object that lives in a Dranth. A kind number tells the object's class
// (the game never asks otherwise); the dead flag sends it out of the Dranth's list after
// the update; a positive lifetime counts down to death; the local bounds, moved to the
// position, are its collision box; the previous position and the position give the
// segment of its last step.
#include "WorldTypes.h"
#include "quellax/graphics/BoundingBox.h"
#include "quellax/graphics/Object3D.h"

class CDranth;
class CMesh;
class IRenderer;

class CGameObject : public CObject3D {
public:
    CGameObject() = default;
    ~CGameObject() override = default;
    CGameObject(const CGameObject&) = delete;
    CGameObject& operator=(const CGameObject&) = delete;

    // Draws in the object's own frame; the caller has set the world transform. Nothing by
    // default (the rover is never seen from outside).
    virtual void Render(IRenderer* renderer);
    // One step of the world. By default the lifetime countdown: a positive lifetime drops
    // by seconds and the object dies at 0 or below; 0 (or less) means unlimited.
    virtual void Update(CDranth* dranth, f32 seconds);
    // The mesh for exact hit tests, in the object's own space; null collides by the box.
    virtual const CMesh* GetCollisionMesh() const { return nullptr; }

    // The local bounds moved by the position; an empty box stays empty.
    CBoundingBox GetWorldBounds() const;

    bool Is(GameObjectKind k) const { return kind == k; }

    // 0 drawn in the opaque pass, 1 in the translucent pass (shots and explosions).
    u32 translucent = 0;
    u32 kind = kKindPlain; // GameObjectKind
    bool dead = false;
    f32 lifetime = 0.0f;
    CBoundingBox localBounds;
    CVector3 previousPosition;
};
