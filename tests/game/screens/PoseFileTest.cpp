// The droid's pose files: which elements count, how a Desc picks its joint and
// component, and the limits that keep a hostile file from building a huge or deep tree.
#include "game/screens/PoseFile.h"
#include "support/CaptureMonitor.h"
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

// A pose file of the droid as the game ships it: six entries for each of its joints.
std::string DroidPoseFile() {
    std::string file = "<TobrekPose Name=\"waiting\">\n";
    for (const char* joint : kDroidJoints)
        for (const char* component : {"x", "y", "z", "rot_x", "rot_y", "rot_z"})
            file += std::string("<Value Desc=\"") + joint + "." + component + "\" Value=\"1.5\"/>\n";
    return file + "</TobrekPose>\n";
}

TEST_F(PoseFileTest, ADroidPoseThatIsThereButDamagedIsNamedInAWarningAndKeepsWhatWasRead) {
    const std::string whole = DroidPoseFile();
    struct Case {
        const char* name;
        std::string file; // empty: no file
        std::string warning;
        u32 joints; // of the droid's, read
    } cases[] = {
        {"whole", whole, "", kDroidJointCount},
        {"missing", "", "", 0},
        // Cut inside the tag of the fifth joint's first entry: four joints read.
        {"cut short", whole.substr(0, whole.find("LeftArm.Lower.Finger_2.x") - 10),
         " is damaged or cut short: 14 of the droid's 18 joints are missing and stay at zero", 4},
        {"no entries", "<TobrekPose/>", " is damaged or cut short: 18 of the droid's 18 joints are missing and stay at zero",
         0},
        {"not XML", "<TobrekPose>\n<Value Desc=\"LeftArm.x\" <Value/>\n",
         " is damaged: it is not readable XML; the pose stays empty", 0},
    };
    for (const Case& c : cases) {
        const std::string path = folder_.Path(std::string(c.name) + ".xml");
        if (!c.file.empty()) folder_.WriteFile(std::string(c.name) + ".xml", c.file);
        CaptureMonitor monitor;
        CTransformNode pose;
        LoadDroidPoseFile(pose, path.c_str());
        // The XML reader's own plain lines about what it could not parse may come first.
        std::vector<std::string> warnings;
        for (const std::string& line : monitor.Texts())
            if (line.compare(0, 9, "[Warning]") == 0 || line.compare(0, 7, "[Error]") == 0) warnings.push_back(line);
        if (c.warning.empty()) {
            EXPECT_TRUE(warnings.empty()) << c.name << ": " << (warnings.empty() ? "" : warnings[0]);
        } else {
            ASSERT_EQ(1u, warnings.size()) << c.name;
            EXPECT_EQ("[Warning]CGameApp::LoadTobrekPoses " + path + c.warning + "\n", warnings[0]) << c.name;
        }
        EXPECT_EQ(kDroidJointCount - c.joints, MissingDroidJoints(pose)) << c.name;
        if (c.joints) {
            EXPECT_EQ(1.5f, pose.GetByPath(kDroidJoints[c.joints - 1]).rotation.z) << c.name;
        }
    }
}

} // namespace
