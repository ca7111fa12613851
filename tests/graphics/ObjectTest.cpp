/*
 * Checks objects, cameras and transform trees by the vectors and matrices they produce. PoseOf
 * reads an object's position, target, up and forward together, so a test can see that moves and
 * turns keep them consistent. Matrices are judged by where they send chosen points rather than by
 * their elements. The CTransformNode tests set and read nodes by dotted path, then blend two trees
 * made by Tree. Degenerate input, such as a target at the position or a zero up vector, must give
 * zeros and not NaN.
 */
#include "GeometryExpect.h"
#include "quellax/graphics/Camera.h"
#include "quellax/graphics/Object3D.h"
#include "quellax/graphics/TransformNode.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

struct Pose {
    CVector3 position, target, up, forward;
};

Pose PoseOf(const CObject3D& object) {
    Pose pose;
    object.GetPosition(pose.position);
    object.GetTarget(pose.target);
    object.GetUp(pose.up);
    object.GetForward(pose.forward);
    return pose;
}

TEST(Object3D, MovesAlongItsForwardVector) {
    CObject3D object;
    // A new object sits at the origin facing +z, so 10 units forward puts it at z = 10 with its
    // target at 11.
    object.MoveForward(10);
    Pose pose = PoseOf(object);
    EXPECT_TRUE(VectorNear(CVector3(0, 0, 10), pose.position));
    EXPECT_TRUE(VectorNear(CVector3(0, 0, 11), pose.target));
    object.MoveForward(-4);
    EXPECT_EQ(6, object.GetZ());

    // Placing keeps the target as given; moving puts it one unit ahead again.
    object.Set(CVector3(1, 1, 0), CVector3(1, 9, 0), CVector3(0, 0, 3));
    pose = PoseOf(object);
    // Set takes the direction from position to target and scales it to length 1, as it does with
    // the up vector (0, 0, 3).
    EXPECT_TRUE(VectorNear(CVector3(0, 1, 0), pose.forward));
    EXPECT_TRUE(VectorNear(CVector3(0, 0, 1), pose.up));
    EXPECT_TRUE(VectorNear(CVector3(1, 9, 0), pose.target));
    object.SetPositionZ(5);
    // The target given was 8 units ahead. After the move it is position plus forward, (1, 1, 5) +
    // (0, 1, 0).
    EXPECT_TRUE(VectorNear(CVector3(1, 2, 5), PoseOf(object).target));
    object.Move(CVector3(1, 0, 0));
    EXPECT_TRUE(VectorNear(CVector3(2, 2, 5), PoseOf(object).target));
    object.SetPosition(0, 0, 0);
    EXPECT_TRUE(VectorNear(CVector3(0, 1, 0), PoseOf(object).target));
}

TEST(Object3D, ATargetAtThePositionLeavesNoForwardVector) {
    CObject3D object;
    object.Set(CVector3(3, 3, 3), CVector3(3, 3, 3), CVector3(0, 0, 1));
    // Position and target coincide, so the direction has length 0. It stays a zero vector instead
    // of being divided by that length.
    EXPECT_TRUE(VectorNear(CVector3(), PoseOf(object).forward, 0));
    matrix4 frame;
    object.GetScaledMatrix(frame);
    for (f32 e : frame.m) EXPECT_FALSE(std::isnan(e));
}

TEST(Object3D, TurnsKeepForwardAndUpUnitAndPerpendicular) {
    const struct {
        const char* what;
        void (*turn)(CObject3D&);
        CVector3 forward, up;
    } cases[] = {
        {"heading +90", [](CObject3D& o) { o.RotateAboutWorldZ(90); }, {0, 1, 0}, {0, 0, 1}},
        {"heading -90", [](CObject3D& o) { o.RotateAboutWorldZ(-90); }, {0, -1, 0}, {0, 0, 1}},
        {"heading 180", [](CObject3D& o) { o.RotateAboutWorldZ(180); }, {-1, 0, 0}, {0, 0, 1}},
        // The side axis forward x up is -y: a positive pitch lifts the nose.
        {"pitch 90", [](CObject3D& o) { o.Pitch(90); }, {0, 0, 1}, {-1, 0, 0}},
        {"about +x", [](CObject3D& o) { o.Rotate(CVector3(1, 0, 0), 90); }, {1, 0, 0}, {0, -1, 0}},
    };
    for (const auto& c : cases) {
        CObject3D object;
        // Each case starts facing +x with z up and a target 4 units ahead, which a turn brings to
        // one unit.
        object.Set(CVector3(5, 5, 0), CVector3(9, 5, 0), CVector3(0, 0, 1));
        c.turn(object);
        const Pose pose = PoseOf(object);
        EXPECT_TRUE(VectorNear(c.forward, pose.forward)) << c.what;
        EXPECT_TRUE(VectorNear(c.up, pose.up)) << c.what;
        EXPECT_TRUE(VectorNear(CVector3(5, 5, 0) + c.forward, pose.target)) << c.what;
    }
}

TEST(Object3D, WorldMatrixPlacesTheModelAtThePosition) {
    CObject3D object;
    object.Set(CVector3(1, 2, 3), CVector3(1, 2, 4), CVector3(0, 1, 0));
    matrix4 world, expected;
    object.GetWorldMatrix(world);
    // Facing +z with +y up matches the model's own axes, so there is no rotation and the world
    // matrix differs from a fresh one only in the translation at 12 to 14.
    expected.m[12] = 1;
    expected.m[13] = 2;
    expected.m[14] = 3;
    EXPECT_TRUE(MatrixNear(expected, world));

    // A rover heading along +y with z up: the model's +z (its nose) points along +y.
    object.Set(CVector3(10, 0, 0), CVector3(10, 5, 0), CVector3(0, 0, 1));
    object.GetWorldMatrix(world);
    EXPECT_TRUE(VectorNear(CVector3(10, 2, 0), Transformed(world, CVector3(0, 0, 2))));
    // The model's +y is the object's up, so it ends as world +z.
    EXPECT_TRUE(VectorNear(CVector3(10, 0, 1), Transformed(world, CVector3(0, 1, 0))));
    // The scaled frame is the view from the object: its own position is the origin.
    matrix4 view;
    object.GetScaledMatrix(view);
    // This matrix goes the other way, from world to object: the point 5 units ahead of the object
    // becomes z = 5.
    EXPECT_TRUE(VectorNear(CVector3(0, 0, 5), Transformed(view, CVector3(10, 5, 0))));
}

TEST(Camera, StartsDegenerateAndLooksWhereItIsTold) {
    CCamera camera;
    EXPECT_EQ(640, camera.viewport.width);
    EXPECT_EQ(480, camera.viewport.height);
    EXPECT_EQ(1, camera.viewport.maxDepth);
    EXPECT_EQ(45, camera.fieldOfView);
    matrix4 perspective;
    perspective.setPerspective(45, 4.0f / 3.0f, 1, 100);
    EXPECT_TRUE(MatrixNear(perspective, camera.projection, 0));
    // Up equals the direction: the frame has no x axis yet.
    matrix4 view;
    camera.GetMatrix(view);
    // The x axis is perpendicular to up and direction; when these are parallel it comes out as
    // zero, and the matrix is flat but still has no NaN.
    EXPECT_EQ(0, view.m[0]);
    EXPECT_EQ(0, view.m[4]);
    for (f32 e : view.m) EXPECT_FALSE(std::isnan(e));

    camera.SetLookAt(CVector3(0, 10, 0), CVector3(0, -4, 0), CVector3(0, 0, 2));
    EXPECT_TRUE(VectorNear(CVector3(0, 0, 1), camera.up));
    EXPECT_TRUE(VectorNear(CVector3(0, -1, 0), camera.direction));
    camera.GetMatrix(view);
    // The camera is at y = 10 and the target at y = -4, so the target lies 14 units ahead on the
    // view's z axis.
    EXPECT_TRUE(VectorNear(CVector3(0, 0, 14), Transformed(view, CVector3(0, -4, 0))));
    // The scale applies in the world, before the frame.
    camera.SetScale(2, 2, 2);
    camera.GetMatrix(view);
    // Scaling first turns -2 into -4, again 14 from the camera. Scaling after the frame would give
    // (10 + 2) * 2 = 24.
    EXPECT_TRUE(VectorNear(CVector3(0, 0, 14), Transformed(view, CVector3(0, -2, 0))));
    camera.SetLookAt(CVector3(), CVector3(0, 1, 0), CVector3());
    EXPECT_TRUE(VectorNear(CVector3(), camera.up, 0));
}

TEST(TransformNode, PathsCreateOnSetAndReadZerosWhenMissing) {
    CTransformNode root;
    const CVector3 p(1, 2, 3), r(10, 20, 30);
    EXPECT_TRUE(root.SetByPath("Arm.Hand", p, r));
    ASSERT_EQ(1u, root.children.size());
    ASSERT_EQ(1u, root.children["Arm"].children.count("Hand"));
    TransformValue value = root.GetByPath("Arm.Hand");
    EXPECT_TRUE(VectorNear(p, value.position, 0));
    EXPECT_TRUE(VectorNear(r, value.rotation, 0));
    // Read through a const reference, so these lookups cannot add nodes; the counts after the loop
    // confirm it.
    const CTransformNode& constRoot = root;
    // The paths miss in different places: at the last name, at the first, below an existing leaf,
    // and with an empty name after the dot.
    for (const char* missing : {"Arm.Foot", "Leg.Hand", "Arm.Hand.Finger", "Arm."}) {
        value = constRoot.GetByPath(missing);
        EXPECT_TRUE(VectorNear(CVector3(), value.position, 0)) << missing;
        EXPECT_TRUE(VectorNear(CVector3(), value.rotation, 0)) << missing;
    }
    EXPECT_EQ(1u, root.children.size());
    EXPECT_EQ(1u, root.children["Arm"].children.size());
    value = root.GetByPath("Arm");
    // Arm came into being on the way to Hand and has had no values set, so it reads as zeros.
    EXPECT_TRUE(VectorNear(CVector3(), value.position, 0));
    // A single name addresses a direct child; GetChild creates one with zero values.
    root.SetByPath("Head", r, p);
    EXPECT_TRUE(VectorNear(r, root.GetByPath("Head").position, 0));
    EXPECT_TRUE(VectorNear(CVector3(), root.GetChild("Tail").position, 0));
    // Arm, Head and Tail: unlike GetByPath, GetChild adds the node it does not find.
    EXPECT_EQ(3u, root.children.size());
}

TEST(TransformNode, LongPathsDoNotExhaustTheStack) {
    std::string path = "j";
    // Gives 3001 nested nodes. Setting and reading walk down all of them, and they are destroyed
    // when root goes out of scope.
    for (int i = 0; i < 3000; ++i) path += ".j";
    CTransformNode root;
    root.SetByPath(path, CVector3(1, 1, 1), CVector3());
    EXPECT_EQ(1, root.GetByPath(path).position.x);
}

CTransformNode Tree(f32 base) {
    CTransformNode node;
    // Each value grows in proportion to base, so halfway between Tree(0) and Tree(2) is the same
    // as Tree(1).
    node.position = CVector3(base, 0, 0);
    node.rotation = CVector3(0, base * 10, 0);
    node.SetByPath("Shared", CVector3(base, base, base), CVector3(base, 0, 0));
    return node;
}

TEST(TransformNode, BlendMixesSharedChildrenAndCopiesAtTheEnds) {
    CTransformNode a = Tree(0), b = Tree(2);
    a.SetByPath("OnlyA", CVector3(9, 9, 9), CVector3());
    b.SetByPath("OnlyB", CVector3(8, 8, 8), CVector3());

    CTransformNode result = a;
    // A value unlike the 8 in b, to tell a child left alone from one that was copied.
    result.SetByPath("OnlyB", CVector3(5, 5, 5), CVector3());
    // Between the ends, children found in both trees are mixed and the others keep what result
    // had: OnlyB stays 5.
    EXPECT_FALSE(result.Blend(a, b, 0.5f));
    EXPECT_TRUE(VectorNear(CVector3(1, 0, 0), result.position));
    EXPECT_TRUE(VectorNear(CVector3(0, 10, 0), result.rotation));
    EXPECT_TRUE(VectorNear(CVector3(1, 1, 1), result.GetByPath("Shared").position));
    EXPECT_TRUE(VectorNear(CVector3(1, 0, 0), result.GetByPath("Shared").rotation));
    EXPECT_TRUE(VectorNear(CVector3(9, 9, 9), result.GetByPath("OnlyA").position, 0));
    EXPECT_TRUE(VectorNear(CVector3(5, 5, 5), result.GetByPath("OnlyB").position, 0));

    // At 1 the result becomes a copy of b, children included, so OnlyA disappears. The return
    // value true marks that this end was reached.
    EXPECT_TRUE(result.Blend(a, b, 1.0f));
    EXPECT_EQ(0u, result.children.count("OnlyA"));
    EXPECT_TRUE(VectorNear(CVector3(8, 8, 8), result.GetByPath("OnlyB").position, 0));
    EXPECT_TRUE(VectorNear(CVector3(2, 2, 2), result.GetByPath("Shared").position, 0));

    // Below 0 the result is a copy of a in the same way, but the return value stays false.
    EXPECT_FALSE(result.Blend(a, b, -0.1f));
    EXPECT_EQ(0u, result.children.count("OnlyB"));
    EXPECT_TRUE(VectorNear(CVector3(0, 0, 0), result.position, 0));

    // Blending a pose into itself, as an animation advancing its current pose does.
    EXPECT_FALSE(result.Blend(result, b, 0.25f));
    // The result equalled a before this call, so Shared goes a quarter of the way from 0 to 2.
    EXPECT_TRUE(VectorNear(CVector3(0.5f, 0.5f, 0.5f), result.GetByPath("Shared").position));
}

TEST(TransformValue, RotatesThenTranslates) {
    TransformValue value;
    value.rotation = CVector3(90, 0, 0);
    value.position = CVector3(5, 0, 0);
    matrix4 m;
    value.GetMatrix(m);
    // A first angle of 90 turns +z into +x, and adding the position gives 6. Translating first
    // would end at (1, 0, -5).
    EXPECT_TRUE(VectorNear(CVector3(6, 0, 0), Transformed(m, CVector3(0, 0, 1))));
    EXPECT_TRUE(VectorNear(CVector3(5, 0, 0), Transformed(m, CVector3(0, 0, 0))));
}

} // namespace
