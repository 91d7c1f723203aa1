#pragma once

#include <functional>

// The thread the game runs on: the one that made the surface. A phone app calls some entries from
// its UI thread (an advert's or a dialog's answer, a lifecycle change); those are queued here and
// run on the drawing thread at the start of its next frame, in the order they came.
class DrawingThread {
  public:
    // The calling thread becomes the drawing thread (the surface is made on it).
    static void claim();
    // No thread is the drawing thread any more (the game ended); queued calls are dropped.
    static void release();
    // True on the drawing thread, and on any thread before one is claimed (a host setting up).
    static bool isCurrent();

    // Runs call now when on the drawing thread, else queues it for the start of the next frame.
    // A queue already holding kMaxQueued calls drops it (said once a frame).
    static void run(std::function<void()> call);
    // Runs the queued calls in order; on the drawing thread, at the start of a frame.
    static void drain();

    // For entries only the drawing thread may make (GL, the frame, the end): true on it, else
    // false with one log line naming the entry.
    static bool allows(const char* entry);

    static constexpr size_t kMaxQueued = 4096;
};
