/*
 * Builds the droid's pose sequences as plain lists of pose and blend rate, in playing order. Each
 * call returns a new list and no state is shared. The analysis and slide lists close with the
 * waiting pose at rate 3, the thumbs list does not.
 */
#include "TobrekPose.h"

std::vector<KeyPose> AnalysisKeyPoses() {
    std::vector<KeyPose> poses = {{kPoseAnalysing, 3}};
    for (int round = 0; round < 5; ++round) {
        poses.push_back({kPoseAnalysingType1, 8});
        poses.push_back({kPoseAnalysingType2, 8});
    }
    // The rounds end on type 2, so one more type 1 closes the typing after 11 poses.
    poses.push_back({kPoseAnalysingType1, 8});
    poses.push_back({kPoseTipingRight, 2});
    for (TobrekPoseId tap : {kPoseTipingRight1, kPoseTipingRight2, kPoseTipingRight, kPoseTipingRight1,
                             kPoseTipingRight, kPoseTipingRight2, kPoseTipingRight, kPoseTipingRight1})
        poses.push_back({tap, 8});
    poses.push_back({kPoseTipingLeft, 4});
    for (TobrekPoseId tap : {kPoseTipingLeft1, kPoseTipingLeft, kPoseTipingLeft2, kPoseTipingLeft, kPoseTipingLeft1,
                             kPoseTipingLeft, kPoseTipingLeft2})
        poses.push_back({tap, 8});
    poses.push_back({kPoseWaiting, 3});
    return poses;
}

std::vector<KeyPose> SlideKeyPoses(bool leftward, bool twoSlides) {
    // Leftward starts from moving1 and swings to moving2; rightward the other way round.
    const TobrekPoseId first = leftward ? kPoseMoving1 : kPoseMoving2;
    const TobrekPoseId second = leftward ? kPoseMoving2 : kPoseMoving1;
    std::vector<KeyPose> poses = {{first, 3}};
    const int swings = twoSlides ? 13 : 4;
    // A swing takes 1/8 + 1/12 s, about 0.21 s, and ends on first again, ready for the next.
    for (int swing = 0; swing < swings; ++swing) {
        poses.push_back({second, 8});
        poses.push_back({first, 12});
    }
    poses.push_back({second, 8});
    poses.push_back({kPoseWaiting, 3});
    return poses;
}

std::vector<KeyPose> ThumbsKeyPoses() { return {{kPoseThumbDown, 1}, {kPoseThumb, 3}}; }
