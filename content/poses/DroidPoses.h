#pragma once
// The droid's fourteen key poses: the angles of its arm joints, written as the game's
// pose files ("data\\tobrek_<name>.xml"), each joint with its position and three angles.
// Angles follow the framework's joint matrix: rot_x turns about the y axis (a hanging arm
// swings towards -x), rot_y about the x axis (towards the camera, +y), rot_z about z.
#include "quellax/graphics/TransformNode.h"

#include <string>
#include <vector>

struct DroidPose {
    std::string name; // the part of the file name after "tobrek_"
    CTransformNode tree;
};

// In the order the game loads them.
std::vector<DroidPose> DroidPoses();
std::string PoseFileOf(const std::string& name);
// The pose file's text: one "Value" element per joint component.
std::string PoseFileText(const DroidPose& pose);
// The joints the ship draws, by path.
const std::vector<std::string>& DroidJointPaths();
