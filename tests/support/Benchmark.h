#pragma once
// Timing for the benchmark programs: the best wall-clock time of a number of rounds,
// which is the least disturbed by whatever else the machine is doing.
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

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

// The best time of each piece of work, over rounds that take the pieces in turn: a busy
// spell of the machine then weighs on all of them alike, which keeps their ratios fair.
inline std::vector<double> BestTimesInTurn(int rounds, const std::vector<std::function<void()>>& works) {
    std::vector<double> best(works.size(), 1e30);
    for (int round = 0; round < rounds; ++round)
        for (size_t i = 0; i < works.size(); ++i) best[i] = std::min(best[i], BestTime(1, works[i]));
    return best;
}
