/*
 * Checks that forEachInParallel(count, fn) calls fn exactly once for every index in [0, count),
 * for zero, one, few and many indexes. It also checks that slow work runs on more than one thread.
 */
#include "platform/parallel.h"

#include <QTest>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

class TestParallel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyIndexOnce_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("fewer than the cores") << 2;
        QTest::newRow("many") << 5000;
    }

    void everyIndexOnce()
    {
        QFETCH(int, count);
        // Atomic counters, because calls may run at once on several threads and a plain int could
        // lose an increment.
        std::vector<std::atomic<int>> calls(count);
        forEachInParallel(count, [&](int index) { ++calls[index]; });
        for (int k = 0; k < count; ++k)
            QCOMPARE(calls[k].load(), 1);
    }

    // Slow work is shared out rather than run on the calling thread alone.
    void sharesTheWork()
    {
        // hardware_concurrency() returns 0 when the count is unknown, which also skips the test.
        if (std::thread::hardware_concurrency() < 2)
            QSKIP("one core: nothing to share with");
        std::mutex lock;
        std::set<std::thread::id> threads;
        // 64 calls of 5 ms each give other threads time to pick up indexes. Thread ids go into a
        // set under the mutex, so its size counts distinct threads.
        forEachInParallel(64, [&](int) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const std::lock_guard<std::mutex> held(lock);
            threads.insert(std::this_thread::get_id());
        });
        QVERIFY(threads.size() >= 2);
    }
};

QTEST_GUILESS_MAIN(TestParallel)
#include "tst_parallel.moc"
