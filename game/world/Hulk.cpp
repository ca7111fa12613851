// Hulks: construction, break-up and firing.
#include "Hulk.h"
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

void CHulk::Shatter() {}

void CHulk::Update(CDranth*, f32) {}
