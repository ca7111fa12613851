#pragma once
// Drawing and styling that several screens share: the two shutter halves that close over
// the screen, and the bare arrow buttons of their scroll bars and combo boxes.
#include "quellax/core/Types.h"
#include <string>

class CButton;
class CCheckBox;
class CScrollbar;
class IRenderer;

// Each half is two rows of 256-pixel tiles, "Shutter.Bottom" over "Shutter.Top": the
// upper half hangs from shutter, the lower half stands on 480 - shutter.
void DrawShutterHalves(IRenderer* renderer, f32 shutter);
// The screens' shutters open and close at this speed, in pixels a second, between open at
// 0 and shut at kShutterClosed. One shutter keeps a pace of its own: the cockpit's at
// lift-off, which closes with the lift-off (CockpitRender.cpp).
const f32 kShutterSpeed = 200.0f;
const f32 kShutterClosed = 240.0f;

// No frame, flat, no focus rectangle, the named pictures for rest, hover ("_MO") and
// press ("_DN").
void RestyleArrow(CButton* arrow, const std::string& image);
// Both arrows restyled with these pictures and the slider in the dark green track and
// thumb.
void RestyleScrollbar(CScrollbar* bar, const std::string& firstImage, const std::string& secondImage);
// The game's check box: its box and tick pictures, no background, light green text.
void StyleCheckBox(CCheckBox* box);
