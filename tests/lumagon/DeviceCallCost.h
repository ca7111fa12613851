#pragma once
// What the calls of one device method cost: how many were made and the wall-clock seconds
// spent in the device. Free of the Windows headers, for code that also includes the GUI's.
#include "quellax/core/Types.h"

struct DeviceCallCost {
    u64 calls = 0;
    double seconds = 0;
};
