#pragma once
// One canyon area of the planet: a 64 x 48 grid of 128-unit cells with walls, the height
// grid and the two terrain meshes made from it, the objects that live in it, the rover's
// start point and saved position, and the look of its sky.
//
// A Dranth is a value in the game data's map; a copy takes the meshes and the grid by
// value and the object list as a list of the same pointers. It owns its objects, except
// the rover, which belongs to the game data.
#include "HeightGrid.h"
#include "WorldTypes.h"
#include "quellax/graphics/Mesh.h"
#include "quellax/graphics/Vector3.h"
#include <list>
#include <set>
#include <string>

class CExplosion;
class CGameObject;
class CHulk;
class CRover;
class CSaucer;
class CStream;
class IRenderer;
class IVertexBuffer;

class CDranth {
public:
    CDranth();
    // Frees the list, the meshes and the grid; the objects and the renderer's vertex
    // buffers are left alone.
    virtual ~CDranth();
    CDranth(const CDranth&) = default;
    CDranth& operator=(const CDranth&) = default;

    // Save games: the Dranth chunk (destroyed hulks, saved position and heading).
    virtual bool Load(CStream* stream);
    virtual bool Save(CStream* stream);

    // Deletes every object but the rover, empties the list, forgets the rover.
    void ClearObjects();

    // Description files.
    // Start point, settings and objects from a joined description text; the height grid
    // must already be built.
    void Parse(const std::string& text);

    // Terrain.
    // The height grid from the description's map; no renderer needed.
    void BuildHeightGrid(const std::string& text);
    // The height grid, then both meshes (from the cache files or generated and cached),
    // then their vertex buffers when a renderer is given.
    void BuildMeshes(IRenderer* renderer, const std::string& text);
    f32 GetHeightAt(const CVector3& position) const;
    // Unit normal of the ground under position, (0, 0, 1) when there is none.
    CVector3 GetGroundNormal(const CVector3& position) const;
    // Whether the segment from..to meets the ground; hit gets the point, normal (when
    // not null) the triangle's normal.
    bool RayCast(const CVector3& from, const CVector3& to, CVector3* hit, CVector3* normal) const;

    // The world's step.
    // Every object's update, shot hits, bonus pickups, removal of the dead.
    void Update(f32 seconds);
    // Tests a shot's last move against the ground and the objects; true when it hit.
    bool CheckLaserHits(CGameObject* shot);
    void OnLaserHitObject(CGameObject* target, CGameObject* shot, const CVector3& hitPoint);
    // A 5-second explosion at position, burst and appended to the list.
    CExplosion* AddExplosion(const CVector3& position, const CVector3& direction, u32 particleCount, u32 colour);
    // The rover picks up a bonus item.
    void OnCollision(CGameObject* rover, CGameObject* bonus);
    // A wave of saucers around the rover; answers the last one made.
    CSaucer* SpawnSaucers();

    // Drawing: terrain and objects as the rover sees them; needs the rover.
    void Render(IRenderer* renderer);

    IVertexBuffer* canyonBuffer = nullptr; // the renderer's
    IVertexBuffer* hillsBuffer = nullptr;
    CMesh canyonMesh;
    CMesh hillsMesh;
    CHeightGrid heightGrid;
    f32 cellSize = kDranthCellSize;
    std::list<CGameObject*> objects; // insertion order; appending while walking is safe
    CRover* rover = nullptr;         // while this is the current Dranth
    CVector3 startPoint;
    CVector3 savedPosition; // (0, 0, 0): none
    f32 savedHeading = -90.0f;
    f32 rotation = 0.0f; // kept from the description, not used
    s32 height = 220;    // kept from the description, not used
    // The Dranth number; the wave counter in Saucer Arena; 1-20 on Dranths 51-70.
    u32 number = 0;
    u32 colour = 0xFFA0A0A0; // sky and fog
    s32 fogNear = 800;

private:
    // The XML part of a description: settings, and the modules of the hulks it names
    // (collected in described).
    void ParseSettings(const std::string& text, std::set<const CHulk*>& described);
    // Both terrain meshes from the height grid, with smooth normals and shadows.
    void GenerateMeshes();
    // RayCast, giving up once a rising ray has climbed above ceiling.
    bool CastRay(const CVector3& from, const CVector3& to, CVector3* hit, CVector3* normal, f32 ceiling) const;
};

// The description text of Dranth n: "data\dranth%d.txt" in the program's folder, read line
// by line (carriage returns dropped) and joined without separators; empty when the file
// cannot be opened. The game data and the Dranth loader both read it.
std::string ReadDranthDescription(u32 n);
