#pragma once
// The droid Tobrek's key poses and the sequences the ship plays with them. A key pose is
// one of the application's pose trees with the rate at which the droid moves into it:
// blend progress per second, so moving into a pose of rate 8 takes 0.125 s.
#include "quellax/graphics/TransformNode.h"
#include <vector>

struct CTobrekPose {
    CTobrekPose() = default;
    CTobrekPose(const CTransformNode& tree, f32 blendRate) : pose(tree), rate(blendRate) {}

    CTransformNode pose;
    f32 rate = 3.0f;
};

// The application's pose trees by index (the order of kTobrekPoseFiles).
enum TobrekPoseId : u32 {
    kPoseWaiting,
    kPoseAnalysing,
    kPoseAnalysingType1,
    kPoseAnalysingType2,
    kPoseTipingRight,
    kPoseTipingRight1,
    kPoseTipingRight2,
    kPoseTipingLeft,
    kPoseTipingLeft1,
    kPoseTipingLeft2,
    kPoseMoving1,
    kPoseMoving2,
    kPoseThumbDown,
    kPoseThumb,
};

struct KeyPose {
    TobrekPoseId pose;
    f32 rate;
};

// The droid looks the table module over, taps it with the right hand, then the left,
// and returns to waiting: 30 key poses.
std::vector<KeyPose> AnalysisKeyPoses();
// The arms swing the table module along: leftward or rightward, one slide (11 key poses)
// or two (29); each ends waiting.
std::vector<KeyPose> SlideKeyPoses(bool leftward, bool twoSlides);
// Thumb down, then up: the finale's 2 key poses.
std::vector<KeyPose> ThumbsKeyPoses();
