// The game object base: the lifetime countdown, world bounds, collision meshes, and who
// deletes an object when its Dranth's list is cleared.
#include "Bonus.h"
#include "Dranth.h"
#include "GameObject.h"
#include "Rover.h"
#include "graphics/GeometryExpect.h"
#include "support/FakeWorldHost.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

struct LifetimeCase {
    f32 lifetime;
    f32 step;
    int diesOnStep; // 0: never within the steps run
    f32 left;       // the lifetime after the steps run
};

TEST(GameObjectTest, LifetimeCountsDownToDeath) {
    const LifetimeCase cases[] = {
        {0.5f, 0.25f, 2, 0.0f},   // reaches exactly 0
        {0.5f, 0.3f, 2, -0.1f},   // overshoots
        {0.0f, 0.25f, 0, 0.0f},   // unlimited, never touched
        {-1.0f, 0.25f, 0, -1.0f}, // below 0 counts as unlimited too
        {1.0f, 0.0f, 0, 1.0f},    // a step of nothing ages nothing
    };
    for (const LifetimeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lifetime << " by " << c.step);
        CGameObject object;
        object.lifetime = c.lifetime;
        int diedOn = 0;
        for (int step = 1; step <= 3 && !diedOn; ++step) {
            object.Update(nullptr, c.step);
            if (object.dead) diedOn = step;
        }
        EXPECT_EQ(diedOn, c.diesOnStep);
        EXPECT_NEAR(object.lifetime, c.left, 1e-6f);
    }
}

TEST(GameObjectTest, NewObjectIsPlainAliveAndWithoutBoundsOrMesh) {
    CGameObject object;
    EXPECT_EQ(object.kind, kKindPlain);
    EXPECT_EQ(object.translucent, 0u);
    EXPECT_FALSE(object.dead);
    EXPECT_EQ(object.GetCollisionMesh(), nullptr);
    EXPECT_TRUE(VectorNear(CVector3(), object.previousPosition));
    EXPECT_GT(object.localBounds.min.x, object.localBounds.max.x);
}

TEST(GameObjectTest, WorldBoundsAreTheLocalBoundsMovedToThePosition) {
    CGameObject object;
    object.localBounds.Extend(CVector3(-1, -2, 0));
    object.localBounds.Extend(CVector3(3, 4, 5));
    object.SetPosition(100, 200, 10);
    CBoundingBox world = object.GetWorldBounds();
    EXPECT_TRUE(VectorNear(CVector3(99, 198, 10), world.min));
    EXPECT_TRUE(VectorNear(CVector3(103, 204, 15), world.max));
    // The local bounds themselves stay around the origin.
    EXPECT_TRUE(VectorNear(CVector3(-1, -2, 0), object.localBounds.min));
}

TEST(GameObjectTest, EmptyBoundsStayEmptyWherever) {
    CGameObject object;
    object.SetPosition(-5000, 12345, 7);
    CBoundingBox world = object.GetWorldBounds();
    EXPECT_GT(world.min.x, world.max.x);
    EXPECT_FALSE(world.Contains(CVector3(-5000, 12345, 7)));
    CVector3 nearPoint, farPoint;
    EXPECT_FALSE(world.IntersectRay(CVector3(-6000, 12345, 7), CVector3(-4000, 12345, 7), nearPoint, farPoint));
}

// The exact hit test runs in the object's own space against its mesh asset.
TEST(GameObjectTest, CollisionMeshFromTheAssetTakesExactHits) {
    FakeWorldHost host;
    host.AddBoxMesh("Bonus", CVector3(-4, -4, 0), CVector3(4, 4, 10));
    CBonus bonus;
    const CMesh* mesh = bonus.GetCollisionMesh();
    ASSERT_EQ(mesh, host.FindMesh("Bonus"));
    CVector3 hit;
    ASSERT_TRUE(mesh->RayIntersect(CVector3(-20, 0, 5), CVector3(20, 0, 5), hit));
    EXPECT_TRUE(VectorNear(CVector3(-4, 0, 5), hit));
    // Within the grown box but beside the mesh: the box says maybe, the mesh says no.
    EXPECT_FALSE(mesh->RayIntersect(CVector3(-20, 5.5f, 5), CVector3(20, 5.5f, 5), hit));
    EXPECT_TRUE(bonus.localBounds.Contains(CVector3(0, 5.5f, 5)));
}

// Objects that count deletions, so the test sees exactly which ones were deleted.
class CountedObject : public CGameObject {
public:
    explicit CountedObject(std::vector<int>* deleted, int id, u32 objectKind) : deleted_(deleted), id_(id) {
        kind = objectKind;
    }
    ~CountedObject() override { deleted_->push_back(id_); }

private:
    std::vector<int>* deleted_;
    int id_;
};

TEST(GameObjectTest, ClearingADranthDeletesEverythingButTheRover) {
    std::vector<int> deleted;
    CDranth dranth;
    // The rover lives on the stack: deleting it would be caught at once.
    CRover rover;
    dranth.objects.push_back(new CountedObject(&deleted, 1, kKindHulk));
    dranth.objects.push_back(&rover);
    dranth.objects.push_back(new CountedObject(&deleted, 2, kKindLaserShot));
    dranth.rover = &rover;
    dranth.ClearObjects();
    EXPECT_EQ(deleted, (std::vector<int>{1, 2}));
    EXPECT_TRUE(dranth.objects.empty());
    EXPECT_EQ(dranth.rover, nullptr);
}

} // namespace
