// The rover's record in a save game.
#include "Rover.h"

bool CRover::Load(CStream*) { return true; }

bool CRover::Save(CStream*) { return true; }
