#pragma once
// The rover's four driving controls and the settings that hold the input key code bound
// to each: the rover reads them, the configuration screen rebinds them, a first start
// writes them, and so do the content tool's test fixtures. The one list of their names.
enum DrivingKey { kDriveForward, kDriveStop, kTurnLeft, kTurnRight, kDrivingKeyCount };

inline constexpr const char* kDrivingKeySettings[kDrivingKeyCount] = {"Key.Forward", "Key.Stop", "Key.Left", "Key.Right"};
