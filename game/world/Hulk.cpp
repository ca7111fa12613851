// Hulks: construction, break-up and firing.
#include "Hulk.h"
#include "GameRand.h"
#include "ScoresAndNames.h"
#include "WorldHost.h"

CHulk::CHulk() {
    kind = kKindHulk;
    localBounds = WorldHost().MeshBounds(GetHulkModelName(model));
}

void CHulk::SetModel(u32 newModel) {
    model = newModel;
    localBounds = WorldHost().MeshBounds(GetHulkModelName(model));
}

const CMesh* CHulk::GetCollisionMesh() const { return WorldHost().FindMesh(GetHulkModelName(model)); }

void CHulk::Shatter() {
    const u32 pieces = module.type == kModuleBase ? 15 : 7;
    for (u32 i = 0; i < pieces; ++i) {
        DebrisPiece piece;
        piece.a = static_cast<f32>(GameRand() % 360);
        piece.b = static_cast<f32>(GameRand() % 360);
        piece.c = static_cast<f32>(GameRand() % 360);
        debris.push_back(piece);
    }
    shattered = true;
}

void CHulk::Update(CDranth*, f32) {}
