/*
 * Keeps one owner thread and a queue of calls made from elsewhere, all guarded by one mutex. `run`
 * either executes a call or queues it, and `drain` empties the queue on the owner. Without an
 * owner, every thread passes as the owner and nothing is queued.
 */
#include "jni/DrawingThread.h"

#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace {
std::mutex lock;
std::optional<std::thread::id> owner;
std::vector<std::function<void()>> queued;
size_t dropped = 0;

// Call with `lock` held: it reads `owner` and does not lock by itself.
bool onOwner() {
    return !owner || *owner == std::this_thread::get_id();
}
}  // namespace

void DrawingThread::claim() {
    std::lock_guard<std::mutex> hold(lock);
    owner = std::this_thread::get_id();
}

void DrawingThread::release() {
    std::lock_guard<std::mutex> hold(lock);
    owner.reset();
    queued.clear();
    dropped = 0;
}

bool DrawingThread::isCurrent() {
    std::lock_guard<std::mutex> hold(lock);
    return onOwner();
}

void DrawingThread::run(std::function<void()> call) {
    {
        std::lock_guard<std::mutex> hold(lock);
        if (!onOwner()) {
            // When 4096 calls wait, the newest is dropped and counted, so those already queued
            // keep their order.
            if (queued.size() < kMaxQueued) {
                queued.push_back(std::move(call));
            } else {
                ++dropped;
            }
            return;
        }
    }
    // Run after the lock is released: the mutex is not recursive, and the call may itself use
    // `run` or `isCurrent`.
    call();
}

void DrawingThread::drain() {
    std::vector<std::function<void()>> calls;
    size_t lost = 0;
    {
        std::lock_guard<std::mutex> hold(lock);
        if (!onOwner()) return;
        // Swapping empties the queue and resets the count in one locked step, so a call arriving
        // meanwhile lands in the next batch.
        calls.swap(queued);
        std::swap(lost, dropped);
    }
    if (lost > 0)
        engine::Log::tagged("native", "dropped %zu calls from other threads: more than %zu waited for one frame", lost,
                            kMaxQueued);
    // Outside the lock: a call may queue more (they wait for the next frame) or log.
    for (auto& call : calls)
        call();
}

bool DrawingThread::allows(const char* entry) {
    if (isCurrent()) return true;
    engine::Log::tagged("native", "%s refused: called from a thread other than the drawing thread", entry);
    return false;
}
