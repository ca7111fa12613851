// A member function and a free function of one unit whose bodies read the same keep their
// own calling conventions. On 32-bit Windows a member function is __thiscall (this in ECX,
// the callee pops its stack arguments) and a free function __cdecl; a compiler that folds
// the two into one body serves one of them with the other's convention.
#include "DifferenceCalls.h"
#include <gtest/gtest.h>

namespace {

class Subtraction : public DifferenceSource {
public:
    int Difference(int minuend, int subtrahend) const override;
};

int Subtraction::Difference(int minuend, int subtrahend) const { return minuend - subtrahend; }

// The member function's body, with its object passed as the first argument.
int FreeSubtraction(const DifferenceSource*, int minuend, int subtrahend) { return minuend - subtrahend; }

TEST(CallingConvention, AMemberFunctionAndAFreeFunctionWithOneBodyBothAnswer) {
    // Arguments that a body reading from the other convention's places cannot turn into
    // the right answer: it would subtract a pointer or a word of the caller's frame.
    const int minuend = 1000003, subtrahend = 17;
    const Subtraction subtraction;
    const struct {
        const char* name;
        int answer;
    } cases[] = {
        {"the virtual member function", CallVirtualDifference(subtraction, minuend, subtrahend)},
        {"the free function through a pointer", CallFreeDifference(&FreeSubtraction, subtraction, minuend, subtrahend)},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(minuend - subtrahend, row.answer);
    }
}

} // namespace
