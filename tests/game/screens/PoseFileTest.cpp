// The droid's pose files: which elements count, how a Desc picks its joint and
// component, and the limits that keep a hostile file from building a huge or deep tree.
#include "game/screens/PoseFile.h"
#include "support/ScratchFolder.h"
#include "quellax/core/TextHelpers.h"
#include <gtest/gtest.h>
#include <ostream>

// For the comparisons below (global, where lookup from the test macros finds them).
static bool operator==(const CVector3& a, const CVector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
static std::ostream& operator<<(std::ostream& out, const CVector3& v) {
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

namespace {

class PoseFileTest : public testing::Test {
protected:
    PoseFileTest() : folder_(MakeAppPath("poses")) {}

    // The pose read from a file of these lines inside one root element.
    CTransformNode Read(const std::string& lines) {
        folder_.WriteFile("pose.xml", "<Pose>\n" + lines + "</Pose>\n");
        CTransformNode pose;
        EXPECT_TRUE(LoadPoseFile(pose, folder_.Path("pose.xml").c_str()));
        return pose;
    }

    ScratchFolder folder_;
};

TEST_F(PoseFileTest, EntriesSetOneComponentEachAndKeepTheJointsOtherValues) {
    const CTransformNode pose = Read("<Value Desc=\"LeftArm.Lower.x\" Value=\"5\"/>\n"
                                     "<Value Desc=\"LeftArm.Lower.rot_y\" Value=\"30\"/>\n"
                                     "<Value Desc=\"LeftArm.Lower.z\" Value=\"-2.5\"/>\n"
                                     // The later of two entries for one component wins.
                                     "<Value Desc=\"RightArm.rot_z\" Value=\"1\"/>\n"
                                     "<Value Desc=\"RightArm.rot_z\" Value=\"7\"/>\n");
    const TransformValue lower = pose.GetByPath("LeftArm.Lower");
    EXPECT_EQ(CVector3(5, 0, -2.5f), lower.position);
    EXPECT_EQ(CVector3(0, 30, 0), lower.rotation);
    // The joint above is made with zeros.
    ASSERT_EQ(1u, pose.children.count("LeftArm"));
    EXPECT_EQ(CVector3(0, 0, 0), pose.GetByPath("LeftArm").position);
    EXPECT_EQ(CVector3(0, 0, 7), pose.GetByPath("RightArm").rotation);
}

TEST_F(PoseFileTest, TheFirstComponentTextFoundAnywhereInTheDescDecides) {
    const CTransformNode pose = Read("<Value Desc=\"Arm.xtra.y\" Value=\"4\"/>\n"
                                     "<Value Desc=\"Head\" Value=\"9\"/>\n"
                                     "<Value Desc=\"Neck.w\" Value=\"9\"/>\n");
    // ".x" comes before ".y" in the order, and the joint is everything before the last dot.
    EXPECT_EQ(CVector3(4, 0, 0), pose.GetByPath("Arm.xtra").position);
    // No component: the joint is made and nothing set.
    ASSERT_EQ(1u, pose.children.count("Head"));
    EXPECT_EQ(CVector3(0, 0, 0), pose.GetByPath("Head").position);
    ASSERT_EQ(1u, pose.children.count("Neck"));
    EXPECT_EQ(CVector3(0, 0, 0), pose.GetByPath("Neck").rotation);
}

TEST_F(PoseFileTest, OnlyElementsNamedExactlyValueCountWhereverTheyStand) {
    const CTransformNode pose = Read("<value Desc=\"A.x\" Value=\"1\"/>\n"
                                     "<VALUE Desc=\"B.x\" Value=\"1\"/>\n"
                                     "<Group>\n"
                                     "<Inner>\n"
                                     "<Value Desc=\"C.y\" Value=\"3\"/>\n"
                                     "</Inner>\n"
                                     "</Group>\n"
                                     "<Value Desc=\"C.x\" Value=\"2\"/>\n");
    EXPECT_EQ(0u, pose.children.count("A"));
    EXPECT_EQ(0u, pose.children.count("B"));
    EXPECT_EQ(CVector3(2, 3, 0), pose.GetByPath("C").position);
}

TEST_F(PoseFileTest, MissingOrBrokenAttributesGiveEmptyPathsAndZeroValues) {
    const CTransformNode pose = Read("<Value Value=\"3\"/>\n"
                                     "<Value Desc=\"Hand.x\"/>\n"
                                     "<Value Desc=\"Hand.y\" Value=\"abc\"/>\n");
    EXPECT_EQ(1u, pose.children.count(""));
    EXPECT_EQ(CVector3(0, 0, 0), pose.GetByPath("Hand").position);
}

TEST_F(PoseFileTest, AFileThatCannotBeReadLeavesThePoseAsItWas) {
    CTransformNode pose;
    pose.SetByPath("Kept", CVector3(1, 2, 3), CVector3());
    EXPECT_FALSE(LoadPoseFile(pose, folder_.Path("missing.xml").c_str()));
    folder_.WriteFile("broken.xml", "<Pose>\n<Value Desc=\"A.x\" <Value/>\n</Pose>\n");
    EXPECT_FALSE(LoadPoseFile(pose, folder_.Path("broken.xml").c_str()));
    ASSERT_EQ(1u, pose.children.size());
    EXPECT_EQ(CVector3(1, 2, 3), pose.GetByPath("Kept").position);
}

TEST_F(PoseFileTest, PathsTooDeepOrTooLongAndJointsBeyondTheLimitAreSkipped) {
    std::string deep = "J";
    for (u32 depth = 1; depth < kMaxPoseDepth; ++depth) deep += ".J";
    const std::string tooDeep = deep + ".J";
    const std::string tooLong(kMaxPosePathLength + 1, 'L');
    std::string lines = "<Value Desc=\"" + deep + ".x\" Value=\"1\"/>\n" +
                        "<Value Desc=\"" + tooDeep + ".x\" Value=\"1\"/>\n" +
                        "<Value Desc=\"" + tooLong + ".x\" Value=\"1\"/>\n";
    const CTransformNode pose = Read(lines);
    EXPECT_EQ(1.0f, pose.GetByPath(deep).position.x);
    EXPECT_EQ(0.0f, pose.GetByPath(tooDeep).position.x);
    EXPECT_EQ(0u, pose.children.count(tooLong));

    std::string many;
    for (u32 joint = 0; joint < kMaxPoseJoints + 10; ++joint)
        many += "<Value Desc=\"J" + std::to_string(joint) + ".x\" Value=\"1\"/>\n";
    // Entries for joints that exist already still apply once the limit is reached.
    many += "<Value Desc=\"J0.y\" Value=\"8\"/>\n";
    const CTransformNode wide = Read(many);
    EXPECT_EQ(kMaxPoseJoints, wide.children.size());
    EXPECT_EQ(8.0f, wide.GetByPath("J0").position.y);
}

} // namespace
