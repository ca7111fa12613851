#pragma once
// The droid's measurements, shared by its meshes and its poses: the body stands at
// (0, -1.5, -0.8) in the ship, facing the camera (+y). Each arm segment hangs from its
// joint down its local -z; the fingers and thumb hang from the end of the lower arm.
namespace DroidRig {
const float kShoulderX = 0.98f, kShoulderY = 0.05f, kShoulderZ = 0.85f;
const float kArmLength = 1.05f;
const float kArmRadius = 0.15f;
const float kFingerLength = 0.26f;
const float kFingerRadius = 0.05f;
// Finger roots on the hand, across its width (x) and towards its palm side (y).
const float kFingerSpread = 0.11f;
const float kFingerForward = 0.06f;
const float kThumbSide = 0.15f;
} // namespace DroidRig
