#pragma once
// The ship scene as the player sees it, with the droid in a pose: a check on the contact
// sheet that every pose reads from the player's view.
#include "content/images/Canvas.h"
#include "quellax/graphics/TransformNode.h"


Canvas PaintShipScene(const CTransformNode& pose, int width, int height);
