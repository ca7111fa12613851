// Saucer waves.
#include "Dranth.h"
#include "Saucer.h"

CSaucer* CDranth::SpawnSaucers() { return nullptr; }
