// The height grid, the terrain meshes and the ground queries.
#include "Dranth.h"

void CDranth::BuildHeightGrid(const std::string&) {}

void CDranth::BuildMeshes(IRenderer*, const std::string& text) { BuildHeightGrid(text); }

f32 CDranth::GetHeightAt(const CVector3&) const { return 0.0f; }

CVector3 CDranth::GetGroundNormal(const CVector3&) const { return CVector3(0, 0, 1); }

bool CDranth::RayCast(const CVector3&, const CVector3&, CVector3*, CVector3*) const { return false; }
