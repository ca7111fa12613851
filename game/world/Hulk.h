#pragma once
// A wrecked test vehicle of the Ancients, carrying one module. It breaks apart when it is
// looted, bombed or shot (its debris rays grow for three seconds, then it explodes), and
// a hulk with a Defender or Base module fires at the rover while saucers are present.
#include "GameObject.h"
#include "Module.h"
#include <list>

struct DebrisPiece {
    f32 a = 0, b = 0, c = 0; // turn angles in degrees
    f32 distance = 2.0f;
};

class CHulk : public CGameObject {
public:
    // Model Rotofoil with its mesh's bounds, an empty module.
    CHulk();

    void Render(IRenderer* renderer) override;
    void Update(CDranth* dranth, f32 seconds) override;
    // The mesh asset of the model.
    const CMesh* GetCollisionMesh() const override;

    // Starts the break-up: 15 pieces for a Base, 7 otherwise; again adds as many.
    void Shatter();
    // The model and the bounds of its mesh asset.
    void SetModel(u32 newModel);

    std::list<DebrisPiece> debris;
    u32 model = kHulkRotofoil; // HulkModel
    CModule module;
    f32 fireTimer = 0.0f;
    u32 id = 0; // 0 to 7, from the description's map
    bool shattered = false;
    f32 explodeDelay = 3.0f;
};
