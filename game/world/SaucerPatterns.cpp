// The flight patterns of CSaucer2 and CSaucer3.
#include "Saucer.h"

void CSaucer2::Update(CDranth* dranth, f32 seconds) { CSaucer::Update(dranth, seconds); }

void CSaucer3::Update(CDranth* dranth, f32 seconds) { CSaucer::Update(dranth, seconds); }
