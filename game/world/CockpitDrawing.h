#pragma once
// The cockpit frame every game screen draws first: the module panel, the six screen
// frames with the rover's screens (or the test picture, or shattered glass), and the
// rover's screen effects (rolls, static, hit flashes).
class IRenderer;

void DrawCockpit(IRenderer* renderer, bool showScreens, bool shattered);
