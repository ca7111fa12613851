// The droid's pose files read as the game reads them: every "Value" element sets one
// component of one joint. Each pose sets every joint the ship draws, and the poses differ
// where the player sees it, at the finger tips.
#include "GeneratedContent.h"

#include "content/poses/DroidPoses.h"
#include "quellax/core/TextHelpers.h"
#include "quellax/core/XML.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The game's reading: the joint path before the last '.', the component by the first of
// the six texts found in the description.
CTransformNode ReadPose(const std::string& name, std::set<std::string>& joints) {
    CTransformNode pose;
    CXML document;
    EXPECT_TRUE(document.Load(GeneratedContent::PathOf(PoseFileOf(name)).c_str())) << name;
    for (CXMLElement* e = document.FirstNode(); e; e = CXMLElement::NextInDocument(e)) {
        if (e->GetName() != "Value") continue;
        const std::string desc = e->GetAttribute("Desc");
        const std::string path = desc.substr(0, desc.rfind('.'));
        TransformValue joint = pose.GetByPath(path);
        float* fields[6] = {&joint.position.x, &joint.position.y, &joint.position.z,
                            &joint.rotation.x, &joint.rotation.y, &joint.rotation.z};
        const char* texts[6] = {".x", ".y", ".z", ".rot_x", ".rot_y", ".rot_z"};
        int component = -1;
        for (int i = 0; i < 6 && component < 0; ++i)
            if (desc.find(texts[i]) != std::string::npos) component = i;
        EXPECT_EQ(desc.substr(desc.rfind('.')), texts[component < 0 ? 0 : component]) << desc << " would set another component";
        if (component >= 0) *fields[component] = float(ParseFloat(e->GetAttribute("Value").c_str()));
        pose.SetByPath(path, joint.position, joint.rotation);
        joints.insert(path);
    }
    return pose;
}

// Where a joint lies in the ship: its chain of local matrices from the droid's body.
CVector3 WorldOf(const CTransformNode& pose, const std::string& path, const CVector3& offset) {
    matrix4 world;
    world[12] = 0, world[13] = -1.5f, world[14] = -0.8f;
    std::string prefix;
    std::vector<matrix4> chain;
    for (size_t start = 0;;) {
        size_t dot = path.find('.', start);
        prefix = path.substr(0, dot);
        matrix4 local;
        pose.GetByPath(prefix).GetMatrix(local);
        chain.push_back(local);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    // Each joint's world is its local matrix times its parent's world.
    for (auto it = chain.begin(); it != chain.end(); ++it) {
        matrix4 out;
        MatrixMultiply(*it, out, world);
        world = out;
    }
    CVector3 p = offset, out;
    world.transformPoint(out, p);
    return out;
}

const CVector3 kTip(0, 0, -0.26f);

TEST(Poses, EveryPoseSetsEveryJointTheShipDraws) {
    for (const DroidPose& pose : DroidPoses()) {
        std::set<std::string> joints;
        ReadPose(pose.name, joints);
        for (const std::string& path : DroidJointPaths()) EXPECT_EQ(joints.count(path), 1u) << pose.name << ": " << path;
    }
}

TEST(Poses, EveryTwoPosesDifferVisiblyAtTheHands) {
    std::vector<std::vector<CVector3>> tips;
    std::vector<std::string> names;
    for (const DroidPose& pose : DroidPoses()) {
        std::set<std::string> joints;
        CTransformNode tree = ReadPose(pose.name, joints);
        std::vector<CVector3> hand;
        for (const std::string& path : DroidJointPaths())
            if (path.find("Top") != std::string::npos || path.find("Thumb") != std::string::npos) hand.push_back(WorldOf(tree, path, kTip));
        tips.push_back(hand);
        names.push_back(pose.name);
    }
    ASSERT_EQ(tips.size(), 14u);
    for (size_t a = 0; a < tips.size(); ++a)
        for (size_t b = a + 1; b < tips.size(); ++b) {
            float most = 0;
            for (size_t k = 0; k < tips[a].size(); ++k) most = std::max(most, (tips[a][k] - tips[b][k]).Length());
            EXPECT_GT(most, 0.08f) << names[a] << " and " << names[b] << " look alike";
        }
}

TEST(Poses, TheThumbPointsUpInThumbsUpAndDownInThumbsDown) {
    for (const char* name : {"thumb", "thumb_down"}) {
        std::set<std::string> joints;
        CTransformNode pose = ReadPose(name, joints);
        const CVector3 root = WorldOf(pose, "RightArm.Lower.Thumb", CVector3());
        const CVector3 tip = WorldOf(pose, "RightArm.Lower.Thumb", kTip);
        if (std::string(name) == "thumb")
            EXPECT_GT(tip.z - root.z, 0.15f);
        else
            EXPECT_LT(tip.z - root.z, -0.15f);
        // Held up above the table, where the player sees it.
        EXPECT_GT(root.z, -1.4f) << name;
    }
}

} // namespace
