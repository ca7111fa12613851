#pragma once
// The Karvex robot: flies from the rover to the hulk (or monolith) in range, works there
// for a second, takes the module and shatters the hulk, turns and flies home, and hands
// the module over through its completion callback (null when it was lost on the way).
#include "GameObject.h"
#include "MemberCallback.h"
#include "Module.h"

class CLootBot : public CGameObject {
public:
    enum State : u32 { kFlyOut = 0, kWork = 1, kTurn = 2, kFlyBack = 3 };
    // Units per second on both legs.
    static constexpr f32 kSpeed = 20.0f;

    // Bounds of the mesh asset "LootBot".
    CLootBot();

    void Render(IRenderer* renderer) override;
    void Update(CDranth* dranth, f32 seconds) override;
    // In states 0 and 1: give up and come home from where it is.
    void Recall();

    bool bomb = false;
    CVector3 destination;
    CVector3 home;
    State state = kFlyOut;
    f32 travelled = 0.0f;
    CMemberCallback<CLootBot*> completion;
    f32 timer = 0.0f;
    CModule module;
};
