#pragma once
// Timing for the benchmark programs: the best wall-clock time of a number of rounds,
// which is the least disturbed by whatever else the machine is doing.
#include <algorithm>
#include <chrono>

template <typename Work>
double BestTime(int rounds, Work work) {
    double best = 1e30;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
        best = std::min(best, taken.count());
    }
    return best;
}
