#pragma once
// Box meshes for every object of the combat tests that takes its bounds (and its collision
// mesh) from a mesh asset.
#include "support/FakeWorldHost.h"

inline void AddCombatMeshes(FakeWorldHost& host) {
    host.AddBoxMesh("Rotofoil", CVector3(-10, -10, 0), CVector3(10, 10, 8));
    host.AddBoxMesh("Hulk.2", CVector3(-12, -8, 0), CVector3(12, 8, 10));
    host.AddBoxMesh("Defender", CVector3(-10, -10, 0), CVector3(10, 10, 20));
    host.AddBoxMesh("Base", CVector3(-20, -20, 0), CVector3(20, 20, 25));
    host.AddBoxMesh("LootBot", CVector3(-2, -2, -1), CVector3(2, 2, 1));
    host.AddBoxMesh("Saucer.1", CVector3(-12, -12, -3), CVector3(12, 12, 3));
    host.AddBoxMesh("Saucer.2", CVector3(-15, -15, -4), CVector3(15, 15, 4));
    host.AddBoxMesh("Bonus", CVector3(-4, -4, 0), CVector3(4, 4, 10));
    host.AddBoxMesh("Monolith", CVector3(-20, -5, 0), CVector3(20, 5, 150));
}
