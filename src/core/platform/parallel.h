#pragma once

#include <functional>

// Runs work(0) ... work(count - 1) on all cores and returns when every call
// has returned. The calls run in no particular order and must not share
// anything they change; each index is worked exactly once.
void forEachInParallel(int count, const std::function<void(int)> &work);
