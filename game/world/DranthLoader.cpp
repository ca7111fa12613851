#include "DranthLoader.h"

bool CDranthLoaderThread::LoadDranth(u32) { return true; }

u32 CDranthLoaderThread::Run() { return 0; }
