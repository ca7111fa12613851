// Saucers: construction and the shared update (thawing, firing, removal).
#include "Saucer.h"
#include "GameRand.h"
#include "WorldHost.h"
#include "quellax/core/Registry.h"

CSaucer::CSaucer() {
    kind = kKindSaucer;
    localBounds = WorldHost().MeshBounds(meshName);
    fireTimer = static_cast<f32>(GameRand() % 8 + 2);
    colour = GameRand() % 6;
}

void CSaucer::SetMeshName(const std::string& name) {
    meshName = name;
    localBounds = WorldHost().MeshBounds(meshName);
}

const CMesh* CSaucer::GetCollisionMesh() const { return WorldHost().FindMesh(meshName); }

void CSaucer::Update(CDranth*, f32) {}

f32 Saucer2Speed(s32 difficulty) {
    static const f32 kSpeeds[] = {80.0f, 60.0f, 40.0f, 20.0f, 10.0f};
    return difficulty >= 0 && difficulty < 5 ? kSpeeds[difficulty] : 260.0f;
}

CSaucer2::CSaucer2() {
    SetMeshName("Saucer.2");
    turnSense = GameRand() % 2 == 1;
    speed = Saucer2Speed(WorldHost().Settings().GetInt("Difficulty"));
}
