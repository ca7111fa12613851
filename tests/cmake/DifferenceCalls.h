#pragma once
// Calls made from a unit of their own (DifferenceCalls.cpp), where the compiler cannot see
// which function they reach: it can neither inline the callee nor pick its body, so the
// call goes out with the calling convention of its declared type, as the program's calls
// through vtables and function pointers do.

class DifferenceSource {
public:
    virtual ~DifferenceSource() = default;
    virtual int Difference(int minuend, int subtrahend) const = 0;
};

typedef int (*FreeDifference)(const DifferenceSource* source, int minuend, int subtrahend);

int CallVirtualDifference(const DifferenceSource& source, int minuend, int subtrahend);
int CallFreeDifference(FreeDifference difference, const DifferenceSource& source, int minuend, int subtrahend);
