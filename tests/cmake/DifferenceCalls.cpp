// Compiled outside the test program's unity unit, with a frame pointer and without tail
// calls (tests/cmake/CMakeLists.txt): a callee of the wrong calling convention pops the
// wrong number of bytes, and these functions still return to their caller with its stack
// as it was, so that the test sees a wrong answer instead of a jump into the stack.
#include "DifferenceCalls.h"

int CallVirtualDifference(const DifferenceSource& source, int minuend, int subtrahend) {
    return source.Difference(minuend, subtrahend);
}

int CallFreeDifference(FreeDifference difference, const DifferenceSource& source, int minuend, int subtrahend) {
    return difference(&source, minuend, subtrahend);
}
