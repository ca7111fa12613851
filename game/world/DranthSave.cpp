// The Dranth chunk of a save game.
#include "Dranth.h"

bool CDranth::Load(CStream*) { return false; }

bool CDranth::Save(CStream*) { return false; }
