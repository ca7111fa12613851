// The droid's pose files: which elements count, how a Desc picks its joint and
// component, and the limits that keep a hostile file from building a huge or deep tree.
#include "game/screens/PoseFile.h"
#include "support/CaptureMonitor.h"
#include "support/ScratchFolder.h"
#include "quellax/core/TextHelpers.h"
#include <gtest/gtest.h>
#include <ostream>
#include <string>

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

// The joints the ship draws the droid from, per arm: the arm, its lower arm, three fingers
// with their tips, and the thumb.
const char* const kDroidJoints[] = {
    "LeftArm",  "LeftArm.Lower",  "LeftArm.Lower.Finger_1",  "LeftArm.Lower.Finger_1.Top",  "LeftArm.Lower.Finger_2",
    "LeftArm.Lower.Finger_2.Top",  "LeftArm.Lower.Finger_3",  "LeftArm.Lower.Finger_3.Top",  "LeftArm.Lower.Thumb",
    "RightArm", "RightArm.Lower", "RightArm.Lower.Finger_1", "RightArm.Lower.Finger_1.Top", "RightArm.Lower.Finger_2",
    "RightArm.Lower.Finger_2.Top", "RightArm.Lower.Finger_3", "RightArm.Lower.Finger_3.Top", "RightArm.Lower.Thumb",
};
const u32 kDroidJointCount = sizeof kDroidJoints / sizeof kDroidJoints[0];

u32 DroidJointsRead(const CTransformNode& pose) {
    u32 read = 0;
    for (const char* joint : kDroidJoints) {
        const CTransformNode* node = &pose;
        std::string rest = joint;
        while (node && !rest.empty()) {
            const std::size_t dot = rest.find('.');
            const auto child = node->children.find(rest.substr(0, dot));
            node = child == node->children.end() ? nullptr : &child->second;
            rest = dot == std::string::npos ? std::string() : rest.substr(dot + 1);
        }
        if (node) ++read;
    }
    return read;
}

// A pose file of the droid as the game ships it: six entries for each of its joints.
std::string DroidPoseFile() {
    std::string file = "<TobrekPose Name=\"waiting\">\n";
    for (const char* joint : kDroidJoints)
        for (const char* component : {"x", "y", "z", "rot_x", "rot_y", "rot_z"})
            file += std::string("<Value Desc=\"") + joint + "." + component + "\" Value=\"1.5\"/>\n";
    return file + "</TobrekPose>\n";
}

// A damaged pose keeps what was read; the joints it leaves out read as zero, and the game
// goes on without a word of the pose reader's own.
TEST_F(PoseFileTest, ADamagedDroidPoseKeepsWhatWasReadAndWarnsOfNothing) {
    const std::string whole = DroidPoseFile();
    struct Case {
        const char* name;
        std::string file; // empty: no file
        bool parsed;
        u32 joints; // of the droid's, read
    } cases[] = {
        {"whole", whole, true, kDroidJointCount},
        {"missing", "", false, 0},
        // Cut inside the tag of the fifth joint's first entry: four joints read.
        {"cut short", whole.substr(0, whole.find("LeftArm.Lower.Finger_2.x") - 10), true, 4},
        {"no entries", "<TobrekPose/>", true, 0},
        {"not XML", "<TobrekPose>\n<Value Desc=\"LeftArm.x\" <Value/>\n", false, 0},
    };
    for (const Case& c : cases) {
        const std::string path = folder_.Path(std::string(c.name) + ".xml");
        if (!c.file.empty()) folder_.WriteFile(std::string(c.name) + ".xml", c.file);
        CaptureMonitor monitor;
        CTransformNode pose;
        EXPECT_EQ(c.parsed, LoadPoseFile(pose, path.c_str())) << c.name;
        for (const std::string& line : monitor.Texts()) {
            EXPECT_NE(0, line.compare(0, 9, "[Warning]")) << c.name << ": " << line;
            EXPECT_NE(0, line.compare(0, 7, "[Error]")) << c.name << ": " << line;
        }
        EXPECT_EQ(c.joints, DroidJointsRead(pose)) << c.name;
        if (c.joints) {
            EXPECT_EQ(1.5f, pose.GetByPath(kDroidJoints[c.joints - 1]).rotation.z) << c.name;
        }
    }
}

} // namespace
