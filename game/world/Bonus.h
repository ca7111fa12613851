#pragma once
// The two simple objects: a bonus item of Bonus Hunt, spinning on the ground until the
// rover drives into it, and the monolith of Dranth 9, whose texture follows the music.
#include "GameObject.h"

class CBonus : public CGameObject {
public:
    // Bounds of the mesh asset "Bonus" grown by 5 units on each axis.
    CBonus();

    void Render(IRenderer* renderer) override;
    // Turns by 20 degrees a second about the world's z axis.
    void Update(CDranth* dranth, f32 seconds) override;
    const CMesh* GetCollisionMesh() const override;

    u32 index = 0; // 0 to 4 within its Dranth
};

class CMonolith : public CGameObject {
public:
    // Bounds of the mesh asset "Monolith".
    CMonolith();

    void Render(IRenderer* renderer) override;
};
