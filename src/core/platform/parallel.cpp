/*
 * Spreads the indices over up to one thread per core. Each thread, the caller included, takes the
 * next index from a shared atomic counter until it passes count.
 */
#include "platform/parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

void forEachInParallel(int count, const std::function<void(int)> &work)
{
    // A count of 0 starts no helper, and the caller's drain finds nothing to do.
    const int workers = std::min<int>(count, std::max(1u, std::thread::hardware_concurrency()));
    std::atomic<int> next{0};
    const auto drain = [&] {
        for (int index = next++; index < count; index = next++)
            work(index);
    };
    // Each jthread joins when destroyed, so the return waits for every helper.
    std::vector<std::jthread> helpers;
    for (int k = 1; k < workers; ++k)
        helpers.emplace_back(drain);
    drain();
}
