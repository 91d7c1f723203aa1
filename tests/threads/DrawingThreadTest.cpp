// The queue of calls other threads hand to the drawing thread: each runs there, once, in the
// order its thread made them; the drawing thread's own calls run at once.
#include "jni/DrawingThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(DrawingThreadTest, CallsFromOtherThreadsRunOnTheDrawingThreadInTheirOrder) {
    constexpr int kThreads = 4;
    constexpr int kCalls = 1000;  // all of them fit the queue at once
    DrawingThread::claim();
    const std::thread::id drawing = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kThreads);  // touched only on the drawing thread
    bool elsewhere = false;
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kCalls; ++i) {
                DrawingThread::run([&, t, i] {
                    elsewhere = elsewhere || std::this_thread::get_id() != drawing;
                    seen[t].push_back(i);
                });
            }
            ++done;
        });
    }
    while (done < kThreads)
        DrawingThread::drain();
    for (auto& thread : threads)
        thread.join();
    DrawingThread::drain();

    EXPECT_FALSE(elsewhere);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kCalls)) << "thread " << t;
        for (int i = 0; i < kCalls; ++i)
            ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
    int now = 0;
    DrawingThread::run([&] { ++now; });
    EXPECT_EQ(now, 1) << "the drawing thread's own call runs at once";
    DrawingThread::release();
}

TEST(DrawingThreadTest, OnlyTheDrawingThreadIsAllowedItsOwnEntries) {
    EXPECT_TRUE(DrawingThread::allows("frame")) << "before a drawing thread exists, any thread sets up";
    DrawingThread::claim();
    bool allowed = true;
    std::thread([&] { allowed = DrawingThread::allows("frame"); }).join();
    EXPECT_FALSE(allowed);
    EXPECT_TRUE(DrawingThread::allows("frame"));
    DrawingThread::release();
    std::thread([&] { allowed = DrawingThread::allows("frame"); }).join();
    EXPECT_TRUE(allowed) << "after the end, a new surface may come from another thread";
}

}  // namespace
