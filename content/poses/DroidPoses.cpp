#include "DroidPoses.h"

#include "content/meshes/DroidRig.h"

#include <cmath>
#include <cstdio>

namespace {

using namespace DroidRig;

// One arm in degrees: the shoulder (rot_x, rot_y, rot_z), the elbow bend, each finger's
// curl at its root and at its tip (positive curls towards +y), and the thumb.
struct ArmPose {
    float swing, forward, twist;
    float elbow;
    float curl[3], tip[3];
    float thumb;
};

// The same arm pose for the other side: swings and twists mirror across the body.
ArmPose Mirrored(ArmPose arm) {
    arm.swing = -arm.swing;
    arm.twist = -arm.twist;
    return arm;
}

const ArmPose kRest = {-6, 12, 0, 28, {15, 15, 15}, {15, 15, 15}, 10};

void SetArm(CTransformNode& tree, const std::string& arm, float side, const ArmPose& a) {
    tree.SetByPath(arm, CVector3(side * kShoulderX, kShoulderY, kShoulderZ), CVector3(a.swing, a.forward, a.twist));
    const std::string lower = arm + ".Lower";
    tree.SetByPath(lower, CVector3(0, 0, -kArmLength), CVector3(0, a.elbow, 0));
    for (int n = 1; n <= 3; ++n) {
        const std::string finger = lower + ".Finger_" + std::to_string(n);
        tree.SetByPath(finger, CVector3((n - 2) * kFingerSpread, kFingerForward, -kArmLength - 0.04f), CVector3(0, a.curl[n - 1], 0));
        tree.SetByPath(finger + ".Top", CVector3(0, 0, -kFingerLength), CVector3(0, a.tip[n - 1], 0));
    }
    // The thumb sits on the inner side of the hand, splayed away from the fingers.
    tree.SetByPath(lower + ".Thumb", CVector3(-side * kThumbSide, kFingerForward + 0.05f, -kArmLength + 0.02f),
                   CVector3(side * 25.0f, a.thumb, 0));
}

DroidPose Pose(const std::string& name, const ArmPose& left, const ArmPose& right) {
    DroidPose pose{name, {}};
    // The droid's left arm is on its left: the camera sees it on the right (+x).
    SetArm(pose.tree, "LeftArm", 1, left);
    SetArm(pose.tree, "RightArm", -1, Mirrored(right));
    return pose;
}

std::string Number(float value) {
    if (std::fabs(value) < 0.0005f) return "0";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", double(value));
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

} // namespace

std::vector<DroidPose> DroidPoses() {
    // Right-arm poses are given as if for the left arm and mirrored.
    const ArmPose reach = {10, 30, 0, 42, {5, 5, 5}, {5, 5, 5}, 20};
    const ArmPose scanHigh = {16, 38, 0, 34, {25, 0, 25}, {10, 0, 10}, 30};
    const ArmPose scanLow = {6, 26, 0, 50, {0, 10, 0}, {0, 10, 0}, 10};
    const ArmPose type0 = {6, 28, 0, 40, {25, 45, 25}, {20, 35, 20}, 15};
    const ArmPose type1 = {2, 30, 0, 37, {50, 20, 20}, {40, 15, 15}, 15};
    const ArmPose type2 = {11, 26, 0, 43, {20, 20, 50}, {15, 15, 40}, 15};
    const ArmPose pushLeft = {34, 26, 0, 36, {10, 10, 10}, {5, 5, 5}, 0};  // both arms towards -x
    const ArmPose pushRight = {-34, 26, 0, 36, {10, 10, 10}, {5, 5, 5}, 0};
    // A fist held out to the camera, the forearm level: the thumb up or down.
    const ArmPose thumbUp = {8, 75, 0, 55, {-95, -95, -95}, {-80, -80, -80}, 95};
    const ArmPose thumbDown = {8, 75, 0, 30, {95, 95, 95}, {80, 80, 80}, -95};
    return {
        Pose("waiting", kRest, kRest),
        Pose("analysing", reach, reach),
        Pose("analysing_type1", scanHigh, scanLow),
        Pose("analysing_type2", scanLow, scanHigh),
        Pose("tiping_r_only", kRest, type0),
        Pose("tiping_r_only_1", kRest, type1),
        Pose("tiping_r_only_2", kRest, type2),
        Pose("tiping_l_only", type0, kRest),
        Pose("tiping_l_only_1", type1, kRest),
        Pose("tiping_l_only_2", type2, kRest),
        Pose("moving1", pushLeft, Mirrored(pushLeft)),
        Pose("moving2", pushRight, Mirrored(pushRight)),
        Pose("thumb_down", kRest, thumbDown),
        Pose("thumb", kRest, thumbUp),
    };
}

std::string PoseFileOf(const std::string& name) { return "data\\tobrek_" + name + ".xml"; }

const std::vector<std::string>& DroidJointPaths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> list;
        for (const char* arm : {"LeftArm", "RightArm"}) {
            const std::string a = arm;
            list.push_back(a);
            list.push_back(a + ".Lower");
            for (int n = 1; n <= 3; ++n) {
                list.push_back(a + ".Lower.Finger_" + std::to_string(n));
                list.push_back(a + ".Lower.Finger_" + std::to_string(n) + ".Top");
            }
            list.push_back(a + ".Lower.Thumb");
        }
        return list;
    }();
    return paths;
}

std::string PoseFileText(const DroidPose& pose) {
    std::string text = "<TobrekPose Name=\"" + pose.name + "\">\n";
    for (const std::string& path : DroidJointPaths()) {
        const TransformValue joint = pose.tree.GetByPath(path);
        const std::pair<const char*, float> components[6] = {{"x", joint.position.x},     {"y", joint.position.y},
                                                             {"z", joint.position.z},     {"rot_x", joint.rotation.x},
                                                             {"rot_y", joint.rotation.y}, {"rot_z", joint.rotation.z}};
        for (const auto& c : components)
            text += "<Value Desc=\"" + path + "." + c.first + "\" Value=\"" + Number(c.second) + "\"/>\n";
    }
    return text + "</TobrekPose>\n";
}
